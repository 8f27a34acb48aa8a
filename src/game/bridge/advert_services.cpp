/*
 * Looks the advert object up anew on every send, so the bridge stores no pointer to it.
 */
#include "game/bridge/advert_services.h"

#include "engine/log.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"
#include "game/frame/game_context.h"
#include "game/frame/game_hooks.h"

namespace game {

namespace {

class Bridge final : public IAdvertBridge {
 public:
  void SendGameStep(int step) override {
    if (AdManager* ads = Ads()) ads->SendGameStep(step);
  }
  void SendEnterGameSceneEvent(int totalGold, int sceneId) override {
    if (AdManager* ads = Ads()) ads->SendEnterGameSceneEvent(totalGold, sceneId);
  }
  void InitBackend() override { AdBackendManager::Instance().InitBackend(); }

 private:
  // Logs the missing object here, so the callers only test the pointer; the event is not kept for
  // a later try.
  static AdManager* Ads() {
    AdManager* ads = AdManager::Instance();
    if (!ads) LOG_ERROR("no advert object in the boot scene; the event is dropped");
    return ads;
  }
};

}  // namespace

IAdvertBridge& AdvertBridge() { return GameContext::Current<Bridge>(); }

void InstallAdvertServices() {
  // Repeated calls register the component once, but set the services' pointer again each time.
  RegisterBridgeComponents();
  GameServices::Current().advert = &AdvertBridge();
}

}  // namespace game
