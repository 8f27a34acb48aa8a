#include "game/frame/time_utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/engine.h"

namespace game {

namespace {
// Two digits at least, the sign in front ("-01"), as countdown texts have always been written.
std::string TwoDigits(double value) {
  constexpr double kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  long long v = static_cast<long long>(std::clamp(value, kMin, kMax));
  char buf[32];
  std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
  return buf;
}
}  // namespace

std::string TimeUtils::FormatTime(float second) {
  if (!std::isfinite(second)) return "00:00";
  // The remainder keeps the sign of the time, like the minutes' floor does not.
  return TwoDigits(std::floor(second / 60.0f)) + ":" + TwoDigits(std::floor(std::fmod(second, 60.0f)));
}

int64_t TimeUtils::UtcNowSeconds() {
  if (engine::Engine::HasCurrent() && engine::Engine::Current().utcSeconds)
    return engine::Engine::Current().utcSeconds();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace game
