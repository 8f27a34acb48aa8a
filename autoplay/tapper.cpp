#include "autoplay/tapper.h"

#include "engine/input/input.h"

namespace autoplay {

bool Tapper::Frame(std::optional<engine::Vec2> target, engine::Input& input) {
  if (pressedAt_) {
    input.PointerUp(*pressedAt_);
    pressedAt_.reset();
    settle_ = kSettleFrames;
    ++taps_;
    return true;
  }
  if (settle_ > 0) {
    --settle_;
    return false;
  }
  if (!target) return false;
  input.PointerDown(*target);
  pressedAt_ = target;
  return true;
}

}  // namespace autoplay
