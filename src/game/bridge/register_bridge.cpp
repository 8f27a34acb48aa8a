/*
 * Makes AdManager and five of its fields known to the component registry by text name.
 */
#include "engine/registry.h"
#include "game/bridge/ad_manager.h"

namespace game {

void RegisterBridgeComponents() {
  static bool done = false;
  // exchange sets the flag and returns its old value, so a second call leaves before registering
  // again.
  if (std::exchange(done, true)) return;
  engine::ComponentRegistry::Instance()
      .Register<AdManager>("AdManager")
      .Field("NeedCloseAd", &AdManager::NeedCloseAd)
      .Field("NoServerBackend", &AdManager::NoServerBackend)
      .Field("ConfigHost", &AdManager::ConfigHost)
      .Field("ConfigGameId", &AdManager::ConfigGameId)
      .Field("HostObjectName", &AdManager::HostObjectName);
}

}  // namespace game
