/*
 * Combines a widget's own flag, its active state and its canvas groups into one answer, and looks
 * up its RectTransform, which callers check for null.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
