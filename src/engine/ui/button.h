#pragma once
// A push button: press, release and click from the event system. Derived buttons override the
// hooks and call the base to keep its behaviour.
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  // Press and release only track the pressed state here.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  // Runs the click listeners when interactable.
  void OnPointerClick(PointerEventData& e) override;

  bool isPressed() const { return pressed_; }

 protected:
  // The listeners, without any checks (for derived buttons that decide themselves).
  void Press() { onClick.Invoke(); }

 private:
  bool pressed_ = false;
};

}  // namespace engine
