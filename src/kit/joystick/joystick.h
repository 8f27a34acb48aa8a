#pragma once
// The on-screen stick: a press on its background rectangle takes that finger, and while it is
// held the stick reports the finger's offset from the background's pivot over a fixed radius.
//
// direction = offset / radius (canvas units), shortened to length 1 when longer, zero while its
// length is below deadZone. Horizontal-only or vertical-only sticks zero the other axis first.
// The finger is followed through engine::Input every frame (no drag threshold applies).
//
// A floating stick is no hit target itself: it takes a press that lands inside its rectangle on no
// widget at all (a press on a button or a bubble belongs to that), measures from where the press
// went down, and shows `visual` (the base with the handle) there only while that finger holds it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/pointer.h"

namespace engine { class RectTransform; }

namespace kit {

enum class JoystickAxes { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  // The pointer id a bot's held touch uses (see Hold).
  static constexpr int kInjectedPointerId = 1000;

  float radius = 100;     // canvas units
  float deadZone = 0.1f;  // share of the radius
  float handleRange = 1;  // how far the handle moves, share of the radius
  JoystickAxes axes = JoystickAxes::Both;
  engine::Handle<engine::RectTransform> handle;  // moved to show the stick (optional)
  bool floating = false;
  engine::Handle<engine::RectTransform> visual;  // floating: placed at the press, shown while held
  engine::Vec2 holdAt{0.5f, 0.5f};  // where Hold presses, as a share of the stick's rectangle

  engine::Vec2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  bool IsHeld() const { return pointer_ >= 0 || injected_; }

  // For bots and tests: holds a touch in engine::Input (so "a touch is held" reads true) and
  // reports `direction` (after the dead zone and length limit) until Release.
  void Hold(engine::Vec2 direction);
  void Release();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The stick's direction for an offset in canvas units (the formula above).
  engine::Vec2 Shape(engine::Vec2 offset) const;

 private:
  friend void RegisterKitComponents();
  void Follow(engine::Vec2 screen);
  void Show();
  void ClaimFreePress();
  void ShowVisual(bool shown);
  void Let();
  engine::Vec2 origin_{};  // where directions are measured from, local units (floating: the press)
  engine::Vec2 direction_{};
  int pointer_ = -1;
  bool injected_ = false;
};

}  // namespace kit
