#pragma once
// A single-line text entry: its text, a length limit, and change and end-of-edit events.
#include <string>

#include "engine/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public PointerClickHandler {
 public:
  int characterLimit = 0;  // 0: none
  Handle<Text> textComponent;  // shows the text
  Handle<Graphic> placeholder; // shown while the text is empty
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
  bool isFocused() const { return focused_; }
  // Ends editing: loses focus and runs the end-of-edit listeners.
  void Submit();

  void OnEnable() override { UpdateVisuals(); }
  void OnDisable() override { focused_ = false; }
  // A click focuses the field when interactable.
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend void RegisterUiComponents();
  void Set(const std::string& t, bool notify);
  void UpdateVisuals();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
