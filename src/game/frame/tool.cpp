/*
 * Cuts table text into parts and converts them to numbers, logging malformed text and falling back
 * instead of throwing.
 */
#include "game/frame/tool.h"

#include "engine/log.h"

namespace game {

// The views point into the caller's text, which must outlive them. Empty text gives one empty
// part, and a trailing separator adds an empty last part.
std::vector<std::string_view> Tool::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

engine::Vec3 Tool::GetPointFromString(const std::string& coord) {
  auto parts = Split(coord, '|');
  if (parts.size() == 3) {
    auto x = engine::ParseFloat(parts[0]), y = engine::ParseFloat(parts[1]), z = engine::ParseFloat(parts[2]);
    if (x && y && z) return {*x, *y, *z};
  }
  LOG_ERROR("wrong coord!!! '{}'", coord);
  return engine::Vec3::Zero();
}

void Tool::LogBadPart(const std::string& str, std::string_view part) {
  LOG_ERROR("Tool.GetArray: '{}' in '{}' cannot be converted", part, str);
}

}  // namespace game
