#include "autoplay/tapper.h"

#include "engine/input/input.h"

namespace autoplay {

bool Tapper::Tap(engine::Vec2 screen) {
  if (pressed_ || settle_ > 0) return false;
  at_ = screen;
  input_.PointerDown(screen, kFinger);
  pressed_ = true;
  heldFrames_ = 0;
  return true;
}

void Tapper::Frame() {
  if (pressed_) {
    // The press is seen by one frame's event pass before the lift.
    if (++heldFrames_ < 2) return;
    input_.PointerUp(at_, kFinger);
    pressed_ = false;
    settle_ = kSettleFrames;
    ++taps_;
    return;
  }
  if (settle_ > 0) --settle_;
}

}  // namespace autoplay
