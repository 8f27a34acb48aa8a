#pragma once
// The boot scene's GameSetting object: two editor flags; only IsRemove is handed on, to the profile.
#include "engine/component.h"

namespace game {

class GameSetting : public engine::Component {
 public:
  bool IsRemove = false;
  bool IsForceUpdate = false;

  void Start() override;
};

}  // namespace game
