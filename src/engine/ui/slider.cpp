/*
 * Turns pointer positions into values, and values into anchors for the fill and handle. Input runs
 * from OnPointerDown or OnDrag through NormalizedAlong to Set, which limits the value, stores it,
 * moves the visuals and then notifies listeners. SetSpan and NormalizedAlong both mirror reversed
 * directions, so what is drawn and what the pointer reads agree.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Anchors spanning [from, to] along the direction's axis and the whole other axis.
void SetSpan(RectTransform& rt, SliderDirection d, float from, float to) {
  // f holds the new start because the old "to" is overwritten first. A RightToLeft span of 0 to
  // 0.3 becomes 0.7 to 1.
  if (Reversed(d)) { float f = 1 - to; to = 1 - from; from = f; }
  if (Horizontal(d)) { rt.SetAnchorMin({from, 0}); rt.SetAnchorMax({to, 1}); }
  else { rt.SetAnchorMin({0, from}); rt.SetAnchorMax({1, to}); }
}
}  // namespace

bool NormalizedAlong(RectTransform& rect, SliderDirection d, Vec2 screen, float& out) {
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local)) return false;
  Rect r = rect.rect();
  // A rectangle with no extent along the axis gives 0 instead of dividing by zero; a reversed
  // direction then turns that into 1.
  float n = Horizontal(d) ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  n = Clamp01(n);
  out = Reversed(d) ? 1 - n : n;
  return true;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs lo <= hi, so swapped limits are sorted here. normalizedValue uses them as
  // given: with minValue 10 and maxValue 0, the value 10 sits at the start.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (auto* f = fillRect.Get()) SetSpan(*f, direction, 0, n);
  if (auto* h = handleRect.Get()) SetSpan(*h, direction, n, n);
}

void Slider::OnPointerDown(PointerEventData& e) { OnDrag(e); }

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* rt = rectTransform();
  float n;
  if (rt && NormalizedAlong(*rt, direction, e.position, n)) SetNormalizedValue(n);
}

void Scrollbar::Set(float v, bool notify) {
  v = Clamp01(v);
  // Five steps leave four gaps, so 0.3 becomes round(1.2) / 4 = 0.25. A single step would divide
  // by zero, hence the test for more than 1.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
  float s = Clamp01(size);
  // The handle travels over what its size leaves free: value 0.5 with size 0.2 spans 0.4 to 0.6.
  float start = value_ * (1 - s);
  if (auto* h = handleRect.Get()) SetSpan(*h, direction, start, start + s);
}

void Scrollbar::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* rt = rectTransform();
  float n;
  if (!rt || !NormalizedAlong(*rt, direction, e.position, n)) return;
  // Inverts UpdateVisuals: with size 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75. Near
  // the ends the result leaves 0..1 and Set clamps it. A full-size handle has no travel, so the
  // value is 0.
  float s = Clamp01(size);
  // The handle's centre follows the pointer.
  SetValue(s >= 1 ? 0 : (n - s * 0.5f) / (1 - s));
}

void Scrollbar::OnPointerDown(PointerEventData& e) { FollowPointer(e); }
void Scrollbar::OnDrag(PointerEventData& e) { FollowPointer(e); }

}  // namespace engine
