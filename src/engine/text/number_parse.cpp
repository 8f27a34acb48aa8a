/*
 * Converts text to numbers along one path: Prepare trims and strips a plus sign, Parse runs
 * std::from_chars and checks the outcome, and the public parse functions only pick the type.
 */
#include "engine/text/number_parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Trims and drops one leading "+" (from_chars only knows "-"). "+-1" stays invalid.
std::string_view Prepare(std::string_view text) {
  text = TrimBlanks(text);
  // The size check leaves a lone "+" whole, which from_chars then rejects.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Prepare(text);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12x" stops at the x, so ptr differs from end; 99999999999 read as a 32-bit int sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan" as floating values, so they are turned away here.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace engine
