/*
 * Runs one tap at a time through press, hold, lift and settle. The three tap methods end in the
 * same press, and Frame must be called every frame to carry it on, or the finger stays down and
 * later taps are refused.
 */
#include "autoplay/tapper.h"

#include "autoplay/ui_taps.h"
#include "engine/input/input.h"

namespace autoplay {

bool Tapper::Tap(engine::Vec2 screen, int settleFrames) {
  if (!Ready()) return false;
  at_ = screen;
  input_.PointerDown(screen, kFinger);
  pressed_ = true;
  heldFrames_ = 0;
  settleAfter_ = settleFrames;
  return true;
}

bool Tapper::TapWidget(const std::string& formName, const std::string& path, int settleFrames) {
  engine::GameObject* widget = Ready() ? FormWidget(formName, path) : nullptr;
  return widget && TapObject(*widget, settleFrames);
}

bool Tapper::TapObject(engine::GameObject& widget, int settleFrames) {
  if (!Ready()) return false;
  std::optional<engine::Vec2> at = TapPoint(widget);
  return at && Tap(*at, settleFrames);
}

void Tapper::Frame() {
  if (pressed_) {
    // The press is seen by one frame's event pass before the lift.
    if (++heldFrames_ < 2) return;
    input_.PointerUp(at_, kFinger);
    pressed_ = false;
    // Zero settling frames make the tapper ready right after the lift.
    settle_ = settleAfter_;
    ++taps_;
    return;
  }
  if (settle_ > 0) --settle_;
}

}  // namespace autoplay
