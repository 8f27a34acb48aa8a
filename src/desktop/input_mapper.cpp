/*
 * Passes window input on to the engine and turns held direction keys into a pull on a joystick.
 * Pointer and key events go through at once, pointers after scaling and a flip of y; move keys
 * only set flags, which ApplyMoveKeys reads once a frame. SetSizes must run before the first
 * pointer event for the conversion to fit the window.
 */
#include "desktop/input_mapper.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "kit/joystick/joystick.h"

namespace desktop {

namespace {

// Searched afresh on every call instead of kept, since a joystick can be disabled or destroyed
// between frames.
kit::Joystick* FirstLiveJoystick(engine::Engine& eng) {
  kit::Joystick* found = nullptr;
  eng.ForEachRootInOrder([&](engine::GameObject& root) {
    for (kit::Joystick* j : root.GetComponentsInChildren<kit::Joystick>())
      if (j->isActiveAndEnabled()) {
        found = j;
        return false;
      }
    return true;
  });
  return found;
}

}  // namespace

void InputMapper::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
  sx_ = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
  sy_ = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
  drawableH_ = drawableH;
}

float InputMapper::ToScreenX(float x) const { return x * sx_; }
// With a scale of 2 and a drawable 1080 high, y = 100 becomes 1080 - 200 = 880.
float InputMapper::ToScreenY(float y) const { return static_cast<float>(drawableH_) - y * sy_; }

void InputMapper::PointerDown(float x, float y) { engine::Input::Of(eng_).PointerDown({ToScreenX(x), ToScreenY(y)}); }
void InputMapper::PointerMove(float x, float y) { engine::Input::Of(eng_).PointerMove({ToScreenX(x), ToScreenY(y)}); }
void InputMapper::PointerUp(float x, float y) { engine::Input::Of(eng_).PointerUp({ToScreenX(x), ToScreenY(y)}); }

void InputMapper::Key(int code, bool down) {
  engine::Input& in = engine::Input::Of(eng_);
  if (down) in.KeyDown(code);
  else in.KeyUp(code);
}

void InputMapper::Move(MoveKey key, bool down) { held_[static_cast<int>(key)] = down; }

void InputMapper::ReleaseAll() {
  for (bool& h : held_) h = false;
  engine::Input::Of(eng_).ReleaseAll();
  // With the flags cleared, this lets go of a steered stick now, without waiting for the next
  // frame.
  ApplyMoveKeys();
}

void InputMapper::ApplyMoveKeys() {
  // Indices follow MoveKey: up, down, left, right. Opposite keys held together cancel to 0.
  engine::Vec2 dir{(held_[3] ? 1.0f : 0.0f) - (held_[2] ? 1.0f : 0.0f), (held_[0] ? 1.0f : 0.0f) - (held_[1] ? 1.0f : 0.0f)};
  kit::Joystick* stick = FirstLiveJoystick(eng_);
  if (dir.x == 0 && dir.y == 0) {
    // Only a stick the keys were steering is released; one held by a finger is left alone.
    if (steering_ && stick) stick->Release();
    steering_ = false;
    return;
  }
  if (!stick || (stick->IsHeld() && !steering_)) return;
  // Not zero here, as that case returned above. Scaling to length 1 keeps diagonals from pulling
  // harder: (1, 1) becomes about (0.71, 0.71).
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  stick->Hold({dir.x / len, dir.y / len});
  steering_ = true;
}

}  // namespace desktop
