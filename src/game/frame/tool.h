#pragma once
// Values written as text in design tables: "x|y|z" points and separated lists.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/text/number_parse.h"

namespace game {

class Tool {
 public:
  // "x|y|z" -> (x, y, z). Any other count of parts, or a part that is no number, logs
  // "wrong coord!!!" and gives the zero vector.
  static engine::Vec3 GetPointFromString(const std::string& coord);

  // `str` split on `separator`, each part converted to T (float, double, int or std::string).
  // Empty text gives no array (nullopt), not an empty one. A part that does not convert is logged
  // and gives no array either.
  template <class T>
  static std::optional<std::vector<T>> GetArray(const std::string& str, char separator);

  // Every part, empty ones included ("1||2" has three).
  static std::vector<std::string_view> Split(std::string_view text, char separator);

 private:
  static void LogBadPart(const std::string& str, std::string_view part);
};

template <class T>
std::optional<std::vector<T>> Tool::GetArray(const std::string& str, char separator) {
  if (str.empty()) return std::nullopt;
  std::vector<T> out;
  for (std::string_view part : Split(str, separator)) {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, std::string>) value = std::string(part);
    else if constexpr (std::is_same_v<T, float>) value = engine::ParseFloat(part);
    else if constexpr (std::is_same_v<T, double>) value = engine::ParseDouble(part);
    else if constexpr (std::is_same_v<T, int>) value = engine::ParseInt(part);
    else static_assert(!sizeof(T), "GetArray converts to float, double, int or std::string");
    if (!value) {
      LogBadPart(str, part);
      return std::nullopt;
    }
    out.push_back(std::move(*value));
  }
  return out;
}

}  // namespace game
