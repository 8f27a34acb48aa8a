/*
 * Passes name and visibility through to the component's own game object, with visibility honoured
 * only while available_ is set.
 */
#include "framework/ui/ui_form_logic.h"

#include "engine/game_object.h"

namespace fw {

const std::string& UIFormLogic::Name() const { return gameObject().name(); }

bool UIFormLogic::Visible() const { return available_ && gameObject().activeSelf(); }

void UIFormLogic::SetVisible(bool visible) {
  if (!available_) return;
  if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}

}  // namespace fw
