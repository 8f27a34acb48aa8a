/*
 * Cuts incoming text to the limit, stores it and updates the text and placeholder widgets before
 * telling listeners.
 */
#include "engine/ui/input_field.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void InputField::Set(const std::string& t, bool notify) {
  std::string v = characterLimit > 0 && static_cast<int>(t.size()) > characterLimit ? t.substr(0, characterLimit) : t;
  // Compared after the cut: with limit 3 and "abc" stored, setting "abcd" runs no listener.
  bool changed = v != text_;
  text_ = std::move(v);
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateVisuals() {
  if (Text* tc = textComponent.Get()) tc->text = text_;
  // Switches the placeholder's whole object, not just its graphic.
  if (Graphic* p = placeholder.Get()) p->gameObject().SetActive(text_.empty());
}

void InputField::Submit() {
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) focused_ = true;
}

}  // namespace engine
