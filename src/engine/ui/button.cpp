/*
 * Turns pointer events into a pressed flag and clicks; only release works while not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  Press();
}

}  // namespace engine
