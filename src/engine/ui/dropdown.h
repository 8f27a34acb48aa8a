#pragma once
// A choice among text options. Minimal: the chosen index, its caption and a change event; the
// options list is chosen from by code (the pop-up list is the desktop's).
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Handle<Text> captionText;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; listeners run when the index changes.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  // Puts the chosen option's text into the caption.
  void RefreshShownValue();

  void OnEnable() override { RefreshShownValue(); }

 private:
  friend void RegisterUiComponents();
  void Set(int v, bool notify);
  int value_ = 0;
};

}  // namespace engine
