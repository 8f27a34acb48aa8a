/*
 * On waking, loads the config and keeps two of its records; a load error is logged and does not
 * stop the component.
 */
#include "game/frame/constant_component.h"

#include "engine/log.h"

namespace game {

void ConstantComponent::Awake() {
  fw::ServiceComponent::Awake();
  std::string error;
  GameConfig c = LoadGameConfig(configAsset, error);
  if (!error.empty()) LOG_ERROR("game config '{}': {}; tuning defaults kept where unread", configAsset, error);
  constantData = c.constant;
  fishPlayData = c.fishPlay;
}

}  // namespace game
