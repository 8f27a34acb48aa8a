/*
 * Measures the time between successive ticks and charges it to the frame named by the earlier one,
 * keeping the longest.
 */
#include "autoplay/frame_timer.h"

namespace autoplay {

void FrameTimer::Tick(std::int64_t frame) {
  const Clock::time_point now = Clock::now();
  if (last_) {
    const double ms = std::chrono::duration<double, std::milli>(now - *last_).count();
    if (ms > slowestMs_) {
      slowestMs_ = ms;
      slowestFrame_ = lastFrame_;
    }
  }
  last_ = now;
  lastFrame_ = frame;
}

}  // namespace autoplay
