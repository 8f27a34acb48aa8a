#pragma once
// Texts by language, design constants by id, comments by kind and handbook lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "framework/data_table/data_table.h"
#include "game/data/field_values.h"
#include "game/data/text_rows.h"

namespace game {

// The language code whose texts are the simplified Chinese column; every other code reads English.
inline constexpr int32_t kLanguageChineseSimplified = 8;
const std::string& WordsText(const TBWords& row, int32_t language);
// The text of an id, empty when the id has no row.
std::string WordsTextById(const fw::DataTable<TBWords>& table, int32_t id, int32_t language);

// The Value text of a constant, empty when the constant has no row.
std::string_view ConstValue(const fw::DataTable<TBConst>& table, int32_t id);
std::optional<int32_t> ConstInt(const fw::DataTable<TBConst>& table, int32_t id);
std::optional<float> ConstFloat(const fw::DataTable<TBConst>& table, int32_t id);
std::optional<std::vector<int32_t>> ConstIntList(const fw::DataTable<TBConst>& table, int32_t id);
std::optional<IntRange> ConstRange(const fw::DataTable<TBConst>& table, int32_t id);
std::optional<engine::Vec3> ConstPoint(const fw::DataTable<TBConst>& table, int32_t id);

enum class CommentType : int32_t { Bad = 0, Good = 1 };
std::vector<const TBEvaluate*> CommentsOfKind(const fw::DataTable<TBEvaluate>& table, CommentType kind);

// Up to the first two further description lines of a handbook entry.
std::vector<int32_t> InformationLines(const TBarchives& row);

}  // namespace game
