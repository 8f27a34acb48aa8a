#pragma once
// Small widget helpers shared by the forms and world markers.
#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace fw {
class FormService;
class UIFormLogic;
}  // namespace fw

namespace game {

class UIExtension {
 public:
  static void SetAlpha(engine::CanvasGroup& group, float alpha) { group.alpha = alpha; }

  // The T on the child at `path` (relative, "a/b"), or null when there is no such child.
  template <class T>
  static T* GetComponent(engine::Transform& transform, const std::string& path) {
    engine::Transform* child = transform.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
  }

  // Runs the alpha to `alpha` over `duration` seconds of game time, then sets it exactly. A duration
  // of 0 sets it at once. Ends quietly when the group goes away.
  static engine::Routine FadeToAlpha(engine::Handle<engine::CanvasGroup> group, float alpha, float duration);
  // The same on a slider's value (listeners run).
  static engine::Routine SmoothValue(engine::Handle<engine::Slider> slider, float value, float duration);

  // Closes the form's entry at once.
  static void CloseUIForm(fw::FormService* ui, fw::UIFormLogic& form);
};

}  // namespace game
