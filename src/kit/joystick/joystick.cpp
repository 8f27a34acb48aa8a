#include "kit/joystick/joystick.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace kit {

using engine::Input;
using engine::Vec2;

Vec2 Joystick::Shape(Vec2 offset) const {
  Vec2 v = radius > 0 ? offset / radius : Vec2{};
  if (axes == JoystickAxes::Horizontal) v.y = 0;
  if (axes == JoystickAxes::Vertical) v.x = 0;
  float len = v.Length();
  if (len < deadZone) return {};
  return len > 1 ? v / len : v;
}

void Joystick::Follow(Vec2 screen) {
  auto* rt = GetComponent<engine::RectTransform>();
  Vec2 local;
  if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local)) {
    direction_ = {};
  } else {
    direction_ = Shape(local);
  }
  Show();
}

void Joystick::Show() {
  if (auto* h = handle.Get()) h->SetAnchoredPosition(direction_ * (radius * handleRange));
}

void Joystick::OnPointerDown(engine::PointerEventData& e) {
  if (injected_ || pointer_ >= 0) return;  // one finger at a time
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  direction_ = {};
  Show();
}

void Joystick::Update() {
  if (injected_ || pointer_ < 0) return;
  Input& in = Input::Current();
  if (!in.PointerHeld(pointer_)) {
    pointer_ = -1;
    direction_ = {};
    Show();
    return;
  }
  Follow(in.PointerPosition(pointer_));
}

void Joystick::Hold(Vec2 direction) {
  pointer_ = -1;
  injected_ = true;
  Vec2 d = direction.Length() > 1 ? direction.Normalized() : direction;
  direction_ = Shape(d * radius);
  Show();
  Input& in = Input::Current();
  // Where a finger giving this direction would be; the press reaches the stick too, which ignores
  // it while injected.
  Vec2 at{};
  if (auto* rt = GetComponent<engine::RectTransform>()) {
    rt->Refresh();
    engine::Vec3 p = rt->transform().TransformPoint({d.x * radius, d.y * radius, 0});
    at = {p.x, p.y};
  }
  if (in.PointerHeld(kInjectedPointerId)) in.PointerMove(at, kInjectedPointerId);
  else in.PointerDown(at, kInjectedPointerId);
}

void Joystick::Release() {
  if (!injected_) return;
  injected_ = false;
  direction_ = {};
  Show();
  Input::Current().PointerUp(kInjectedPointerId);
}

void Joystick::OnDisable() {
  if (injected_) Release();
  pointer_ = -1;
  direction_ = {};
}

}  // namespace kit
