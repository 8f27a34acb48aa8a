#include "game/data/field_values.h"

#include "framework/data_table/number_text.h"

namespace game {

std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  size_t pos = 0;
  while (true) {
    size_t bar = text.find('|', pos);
    if (bar == std::string_view::npos) {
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

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text) {
  std::vector<int32_t> values;
  for (std::string_view item : SplitListSkipEmpty(text)) {
    auto v = fw::ParseInt32(item);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

std::vector<int32_t> IntListOrEmpty(std::string_view text) {
  std::vector<int32_t> values;
  for (std::string_view item : SplitListSkipEmpty(text))
    if (auto v = fw::ParseInt32(item)) values.push_back(*v);
  return values;
}

std::optional<engine::Vec3> ParsePoint(std::string_view text) {
  std::vector<std::string_view> parts = SplitList(text);
  if (parts.size() != 3) return std::nullopt;
  auto x = fw::ParseFloat(parts[0]), y = fw::ParseFloat(parts[1]), z = fw::ParseFloat(parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vec3{*x, *y, *z};
}

std::optional<IntRange> ParseRange(std::string_view text) {
  std::vector<std::string_view> parts = SplitList(text);
  if (parts.size() != 2) return std::nullopt;
  auto lo = fw::ParseInt32(parts[0]), hi = fw::ParseInt32(parts[1]);
  if (!lo || !hi) return std::nullopt;
  return IntRange{*lo, *hi};
}

std::optional<int32_t> ParseIntText(std::string_view text) { return fw::ParseInt32(text); }

}  // namespace game
