#pragma once
// Countdown text and the wall clock.
#include <cstdint>
#include <string>

namespace game {

class TimeUtils {
 public:
  // "mm:ss": whole minutes (never wrapped into hours, so 7260 s is "121:00") and whole seconds,
  // at least two digits each. A non-finite time shows as "00:00".
  static std::string FormatTime(float second);
  // UTC Unix seconds from the engine's replaceable clock.
  static int64_t UtcNowSeconds();
};

}  // namespace game
