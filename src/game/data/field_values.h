#pragma once
// Structured values that design tables keep in text columns, always split on "|".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace game {

// Every item, empty ones included ("a||b" has three items; "" has one empty item).
std::vector<std::string_view> SplitList(std::string_view text);
// The non-empty items.
std::vector<std::string_view> SplitListSkipEmpty(std::string_view text);
// Integers of a list, empty items skipped; none when an item is not an integer.
std::optional<std::vector<int32_t>> ParseIntList(std::string_view text);
// Ints of a list where a bad or empty item counts as absent: lenient form for readers that skip.
std::vector<int32_t> IntListOrEmpty(std::string_view text);

// "x|y|z": exactly three floats.
std::optional<engine::Vec3> ParsePoint(std::string_view text);

// "min|max": two ints, smallest first. Readers say whether max is included.
struct IntRange {
  int32_t min = 0;
  int32_t max = 0;
  bool operator==(const IntRange&) const = default;
};
std::optional<IntRange> ParseRange(std::string_view text);

// A text column that holds an int.
std::optional<int32_t> ParseIntText(std::string_view text);

}  // namespace game
