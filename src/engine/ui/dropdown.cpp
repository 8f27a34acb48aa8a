/*
 * Clamps a chosen index to the option list on each set and mirrors the chosen text into the
 * caption.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
  // std::clamp needs a low bound not above the high one.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* c = captionText.Get())
    c->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

}  // namespace engine
