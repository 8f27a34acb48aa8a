#pragma once
// Locale-free number reading for design data: blanks around the number are allowed, so is a leading
// "+"; anything else that is not part of the number makes the read fail.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fw {

std::string_view TrimBlanks(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);
// "." is always the decimal point; an exponent is allowed; infinities and NaN are not numbers here.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace fw
