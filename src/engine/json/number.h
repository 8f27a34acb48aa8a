#pragma once
// Reading a JSON number into a C++ number without leaving its range: nlohmann's get<int>() on
// 1e30 (or get<float>() on 1e300) is a plain cast, and a cast out of range is undefined. Content,
// stored records and server answers all come from outside, so every number goes through here.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine::json {

// False (and `out` untouched) when `j` is not a number or its value does not fit V. A float
// read into an integer type keeps only its whole part, as the plain cast would.
template <class V, class J>
bool NumberInto(const J& j, V& out) {
  static_assert(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>);
  if (!j.is_number()) return false;
  if constexpr (std::is_floating_point_v<V>) {
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) return false;
    out = static_cast<V>(d);
    return true;
  } else {
    if (j.is_number_unsigned()) {
      const auto u = j.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
      out = static_cast<V>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto s = j.template get<std::int64_t>();
      if constexpr (std::is_unsigned_v<V>) {
        if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
          return false;
      } else {
        if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
            s > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
          return false;
      }
      out = static_cast<V>(s);
      return true;
    }
    const double d = std::trunc(j.template get<double>());
    // Both bounds as doubles: max() of a 64-bit type rounds up to 2^63, hence the strict <.
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<V>::min()) ||
        d >= static_cast<double>(std::numeric_limits<V>::max()) + 1.0)
      return false;
    out = static_cast<V>(d);
    return true;
  }
}

// NumberInto for readers that report through exceptions (nlohmann's from_json).
template <class V, class J>
V NumberOrThrow(const J& j) {
  V out{};
  if (!NumberInto(j, out)) throw std::out_of_range("number " + j.dump() + " does not fit");
  return out;
}

}  // namespace engine::json
