/*
 * Turns a finger's position into a stick direction. A fixed stick takes its finger in
 * OnPointerDown, while a floating one looks for a fresh press in Update. From then on Update polls
 * the input and sends the position through Follow and Shape into direction_, until Let drops the
 * finger. Hold replaces all this: while injected_ is set, Update and OnPointerDown do nothing and
 * direction_ stays as given.
 */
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
  // With radius 100 and dead zone 0.1, offset (5, 0) gives zero, (30, 40) gives (0.3, 0.4) and
  // (300, 400) is cut to (0.6, 0.8). Values just past the dead zone are not rescaled, so the
  // output jumps from 0 to 0.1.
  if (len < deadZone) return {};
  return len > 1 ? v / len : v;
}

void Joystick::Follow(Vec2 screen) {
  auto* rt = GetComponent<engine::RectTransform>();
  Vec2 local;
  if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local)) {
    direction_ = {};
  } else {
    direction_ = Shape(local - origin_);
  }
  Show();
}

void Joystick::Show() {
  if (auto* h = handle.Get()) h->SetAnchoredPosition(direction_ * (radius * handleRange));
}

void Joystick::ShowVisual(bool shown) {
  if (auto* v = visual.Get()) v->gameObject().SetActive(shown);
}

// The held finger goes; the stick reports nothing and, floating, is no longer drawn.
void Joystick::Let() {
  pointer_ = -1;
  direction_ = {};
  Show();
  if (floating) ShowVisual(false);
}

void Joystick::Start() {
  if (floating) ShowVisual(false);
}

void Joystick::OnPointerDown(engine::PointerEventData& e) {
  if (floating || injected_ || pointer_ >= 0) return;  // one finger at a time
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnPointerUp(engine::PointerEventData& e) {
  if (floating || e.pointerId != pointer_) return;
  Let();
}

void Joystick::ClaimFreePress() {
  Input& in = Input::Current();
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  for (const engine::Touch& t : in.Touches()) {
    // Only a press that began this frame counts, so a finger sliding into the rectangle is not
    // taken, nor is a touch made by Hold.
    if (t.phase != engine::TouchPhase::Began || t.fingerId == kInjectedPointerId) continue;
    if (!engine::RaycastUi(t.position).empty()) continue;  // a widget's press
    Vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, t.position, nullptr, local) ||
        !rt->rect().Contains(local))
      continue;
    pointer_ = t.fingerId;
    // Measuring from the press makes the first direction zero until the finger moves.
    origin_ = local;
    if (auto* v = visual.Get()) v->SetAnchoredPosition(local);
    ShowVisual(true);
    Follow(t.position);
    return;
  }
}

void Joystick::Update() {
  if (injected_) return;
  if (pointer_ < 0) {
    if (floating) ClaimFreePress();
    return;
  }
  Input& in = Input::Current();
  // This is how a floating stick lets go, since OnPointerUp ignores it.
  if (!in.PointerHeld(pointer_)) {
    Let();
    return;
  }
  Follow(in.PointerPosition(pointer_));
}

void Joystick::Hold(Vec2 direction) {
  if (pointer_ >= 0) Let();
  injected_ = true;
  origin_ = {};
  Vec2 d = direction.Length() > 1 ? direction.Normalized() : direction;
  // Shape divides by the radius, so the direction is scaled up first; axis locking and the dead
  // zone then apply as for a finger.
  direction_ = Shape(d * radius);
  Show();
  Input& in = Input::Current();
  // Where a finger giving this direction would be; the press reaches the stick too, which ignores
  // it while injected. A held direction draws no stick.
  Vec2 at{};
  if (auto* rt = GetComponent<engine::RectTransform>()) {
    rt->Refresh();
    engine::Rect r = rt->rect();
    Vec2 from{r.x + r.width * holdAt.x, r.y + r.height * holdAt.y};
    engine::Vec3 p = rt->transform().TransformPoint({from.x + d.x * radius, from.y + d.y * radius, 0});
    at = {p.x, p.y};
  }
  // A repeated Hold moves the touch already down instead of pressing again.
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
  Let();
}

}  // namespace kit
