#pragma once
// The editor-set tuning records, read from the content config when the component wakes.
#include <string>

#include "framework/core/service_component.h"
#include "game/frame/game_config.h"

namespace game {

class ConstantComponent : public fw::ServiceComponent {
 public:
  std::string configAsset = kGameConfigAsset;

  void Awake() override;

  ConstantData constantData;
  FishPlayData fishPlayData;
};

}  // namespace game
