#pragma once
// A float from outside (a table cell, a stored sum) into an int: a plain cast of a value past the
// int's range is undefined, so such a value saturates and NaN reads 0.
#include <cmath>
#include <limits>

namespace game {

// The whole part toward zero, as static_cast<int> would give it, within int's range.
inline int SaturatingInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace game
