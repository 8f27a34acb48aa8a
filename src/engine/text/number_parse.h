#pragma once
// Locale-free number parsing for content tables and stored text: blanks around the number are
// ignored, a leading "+" is accepted, and anything else left over makes the text not a number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Strips spaces, tabs, CR, LF, VT and FF from both ends.
std::string_view TrimBlanks(std::string_view text);

// Whole-text parses; nullopt for empty text, trailing junk, out-of-range values, and (for the
// floating forms) infinities and NaN.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
