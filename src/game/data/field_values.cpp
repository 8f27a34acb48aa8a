/*
 * Splits text cells on "|" and converts the pieces to numbers. SplitList does the cutting for all
 * the list, point and range parsers; they differ in whether empty pieces count and whether one bad
 * piece spoils the whole result.
 */
#include "game/data/field_values.h"

#include "engine/text/number_parse.h"

namespace game {

// The items are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  size_t pos = 0;
  while (true) {
    size_t bar = text.find('|', pos);
    if (bar == std::string_view::npos) {
      // The rest after the last bar is always added, so "3|" gives "3" and an empty item.
      items.push_back(text.substr(pos));
      return items;
    }
    items.push_back(text.substr(pos, bar - pos));
    pos = bar + 1;
  }
}

std::vector<std::string_view> SplitListSkipEmpty(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::string_view item : SplitList(text))
    if (!item.empty()) items.push_back(item);
  return items;
}

// Text with no items gives an empty list, not none.
std::optional<std::vector<int32_t>> ParseIntList(std::string_view text) {
  std::vector<int32_t> values;
  for (std::string_view item : SplitListSkipEmpty(text)) {
    auto v = engine::ParseInt(item);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

// "4|x|6" gives 4 and 6 here, while ParseIntList gives none.
std::vector<int32_t> IntListOrEmpty(std::string_view text) {
  std::vector<int32_t> values;
  for (std::string_view item : SplitListSkipEmpty(text))
    if (auto v = engine::ParseInt(item)) values.push_back(*v);
  return values;
}

std::optional<engine::Vec3> ParsePoint(std::string_view text) {
  std::vector<std::string_view> parts = SplitList(text);
  // Empty items count, so "1|2|3|" has four parts and is rejected.
  if (parts.size() != 3) return std::nullopt;
  auto x = engine::ParseFloat(parts[0]), y = engine::ParseFloat(parts[1]), z = engine::ParseFloat(parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vec3{*x, *y, *z};
}

// The order of the two is not checked: "5|2" comes back as min 5 and max 2.
std::optional<IntRange> ParseRange(std::string_view text) {
  std::vector<std::string_view> parts = SplitList(text);
  if (parts.size() != 2) return std::nullopt;
  auto lo = engine::ParseInt(parts[0]), hi = engine::ParseInt(parts[1]);
  if (!lo || !hi) return std::nullopt;
  return IntRange{*lo, *hi};
}

std::optional<int32_t> ParseIntText(std::string_view text) { return engine::ParseInt(text); }

}  // namespace game
