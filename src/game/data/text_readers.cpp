/*
 * Looks up texts, constants, comments and handbook lines in their tables and converts them to the
 * type the caller needs. The constant readers all go through ConstValue, which turns a missing row
 * into an empty text, so they handle a missing constant and an empty one alike. Nothing is cached:
 * a call repeats both lookup and parsing.
 */
#include "game/data/text_readers.h"

#include "engine/text/number_parse.h"

namespace game {

const std::string& WordsText(const TBWords& row, int32_t language) {
  return language == kLanguageChineseSimplified ? row.ChineseSimplified : row.English;
}

std::string WordsTextById(const fw::DataTable<TBWords>& table, int32_t id, int32_t language) {
  const TBWords* row = table.GetRow(id);
  return row ? WordsText(*row, language) : std::string();
}

std::string_view ConstValue(const fw::DataTable<TBConst>& table, int32_t id) {
  const TBConst* row = table.GetRow(id);
  // The view points into the row's own string, so it must not outlive that row.
  return row ? std::string_view(row->Value) : std::string_view();
}

std::optional<int32_t> ConstInt(const fw::DataTable<TBConst>& table, int32_t id) {
  return engine::ParseInt(ConstValue(table, id));
}

std::optional<float> ConstFloat(const fw::DataTable<TBConst>& table, int32_t id) {
  return engine::ParseFloat(ConstValue(table, id));
}

std::optional<std::vector<int32_t>> ConstIntList(const fw::DataTable<TBConst>& table, int32_t id) {
  std::string_view value = ConstValue(table, id);
  // Tells a missing or empty constant apart from a list that was actually parsed.
  if (value.empty()) return std::nullopt;
  return ParseIntList(value);
}

std::optional<IntRange> ConstRange(const fw::DataTable<TBConst>& table, int32_t id) {
  return ParseRange(ConstValue(table, id));
}

std::optional<engine::Vec3> ConstPoint(const fw::DataTable<TBConst>& table, int32_t id) {
  return ParsePoint(ConstValue(table, id));
}

std::vector<const TBEvaluate*> CommentsOfKind(const fw::DataTable<TBEvaluate>& table, CommentType kind) {
  // A GoodAndBad other than 0 or 1 matches neither kind, so such a comment is not returned for Bad
  // or Good.
  return table.GetRows([kind](const TBEvaluate& r) { return r.GoodAndBad == static_cast<int32_t>(kind); });
}

std::vector<int32_t> InformationLines(const TBarchives& row) {
  std::vector<int32_t> ids = IntListOrEmpty(row.Iformation);
  // The size test matters: resize on a shorter list would pad it with zeros, which would look like
  // real ids.
  if (ids.size() > 2) ids.resize(2);
  return ids;
}

}  // namespace game
