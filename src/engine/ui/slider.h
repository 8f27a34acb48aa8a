#pragma once
// Sliders and scrollbars: a value along one axis, set by code or by pressing and dragging.
#include "engine/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Optional visuals: the fill spans from the start to the value, the handle sits at the value.
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [min, max] (rounded with whole numbers); listeners run when the value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override { UpdateVisuals(); }
  // Pressing or dragging puts the value under the pointer.
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  friend void RegisterUiComponents();
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0;
};

class Scrollbar : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  float size = 0.2f;       // the handle's share of the bar, 0..1
  int numberOfSteps = 0;   // 0 or 1: continuous
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }

  void OnEnable() override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  friend void RegisterUiComponents();
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);
  float value_ = 0;
};

// Where the screen point lies along `rect` in `direction`, 0 at the start, 1 at the end (clamped).
// False when the point cannot be mapped onto the rectangle.
bool NormalizedAlong(RectTransform& rect, SliderDirection direction, Vec2 screen, float& out);

}  // namespace engine
