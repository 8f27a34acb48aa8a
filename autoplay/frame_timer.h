#pragma once
// The wall time of each frame of a run (the bot's turn and the frame it drives, or with a window
// the time from one drawn frame to the next), keeping the slowest.
#include <chrono>
#include <cstdint>
#include <optional>

namespace autoplay {

class FrameTimer {
 public:
  // Called at the start of every turn: the time since the last turn is one frame's.
  void Tick(std::int64_t frame);
  double SlowestMs() const { return slowestMs_; }
  std::int64_t SlowestFrame() const { return slowestFrame_; }  // -1 before two ticks

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> last_;
  std::int64_t lastFrame_ = -1;
  double slowestMs_ = 0;
  std::int64_t slowestFrame_ = -1;
};

}  // namespace autoplay
