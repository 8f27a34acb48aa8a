#pragma once
// The base of interactive widgets: the interactable flag, as narrowed by canvas groups.
#include "engine/component.h"

namespace engine {

class RectTransform;

class Selectable : public Component {
 public:
  bool interactable = true;

  // Own flag, every canvas group above allows interaction, and active and enabled.
  bool IsInteractable() const;
  RectTransform* rectTransform() const;
};

}  // namespace engine
