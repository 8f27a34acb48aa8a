#include "autoplay/tap.h"

#include "engine/input/input.h"

namespace autoplay {

void Tapper::Tap(engine::Vec2 screen) {
  if (pressed_) return;
  at_ = screen;
  input_.PointerDown(screen, kFinger);
  pressed_ = true;
  lift_ = false;
}

void Tapper::Frame() {
  if (!pressed_) return;
  // The press is seen by one frame's event pass before the lift.
  if (!lift_) {
    lift_ = true;
    return;
  }
  input_.PointerUp(at_, kFinger);
  pressed_ = false;
}

}  // namespace autoplay
