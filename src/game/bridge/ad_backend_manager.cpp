/*
 * Decides which advert kinds may run and starts the auto-play timers. InitBackend either turns on
 * rewarded videos alone or has the advert object fetch the configuration, whose body comes back
 * through OnConfigReply and is parsed into the public switches. Those switches stay false until
 * then, so adverts are off while the request is under way. The advert object must exist before
 * InitBackend runs, because its settings choose the path and it sends the request.
 */
#include "game/bridge/ad_backend_manager.h"

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/bridge/ad_config_reply.h"
#include "game/bridge/ad_manager.h"
#include "game/frame/game_context.h"
#include "game/frame/timer_manager.h"

namespace game {

namespace {
std::unique_ptr<AdBackendManager>& Slot() { return GameContext::Current<std::unique_ptr<AdBackendManager>>(); }
}  // namespace

AdBackendManager& AdBackendManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AdBackendManager>();
  return *slot;
}

void AdBackendManager::ResetForTests() { Slot().reset(); }

AdManager* AdBackendManager::Manager() const {
  return manager_ ? manager_ : AdManager::Instance();
}

void AdBackendManager::InitBackend() {
  AdManager* manager = Manager();
  if (!manager) {
    LOG_ERROR("InitBackend: no advert object; every advert kind stays off");
    return;
  }
  LOG_INFO("InitBackend:{}", manager->NoServerBackend ? "True" : "False");
  if (manager->NoServerBackend) {
    IsInit = true;
    IsRewardAdEnabled = true;
    return;
  }
  if (manager->ConfigHost.empty()) {
    FW_ERROR("InitBackend: no advert-configuration host is set; every advert kind stays off");
    return;
  }
  const std::string channelId = manager->GetChannelId();
  FW_DEBUG("channelId:{}", channelId);
  manager->GetServerConfig(manager->ConfigGameId, channelId,
                           [this](const std::string& body) { OnConfigReply(body); });
}

void AdBackendManager::OnConfigReply(const std::string& body) {
  // The flag is set before the body is looked at, so the empty body of a failed request also uses
  // up the one reply that counts.
  if (std::exchange(replied_, true)) {
    LOG_ERROR("AdBackendManager: a second configuration reply is ignored");
    return;
  }
  if (body.empty()) return;
  engine::Engine& engine = engine::Engine::Current();
  const int hour = engine.localHour ? engine.localHour() : 0;
  const AdConfigReply reply = ParseAdConfigReply(body, hour);
  if (!reply.accepted) return;

  IsInit = true;
  IsRewardAdEnabled = reply.reward;
  IsBannerAdEnabled = reply.banner;
  IsFullAdEnabled = reply.full;
  IsInterAdEnabled = reply.inter;
  IsSplashAdEnabled = reply.splash;
  if (!reply.windowsComplete) return;

  if (IsBannerAdEnabled) {
    if (AdManager* manager = Manager()) manager->ShowBanner();
  }
  FullAdAutoPlayInterval = reply.fullInterval;
  InterAdAutoPlayInterval = reply.interInterval;
  if (!reply.autoPlay) return;
  StartAutoPlay(FullAdAutoPlayInterval, &AdManager::AutoPlayFullAd);
  StartAutoPlay(InterAdAutoPlayInterval, &AdManager::AutoPlayInterAd);
}

void AdBackendManager::StartAutoPlay(float interval, void (AdManager::*play)()) {
  if (interval <= 0) return;
  // The advert object is looked up at each firing, so the timer drives whichever one is current
  // and does nothing when there is none.
  auto fire = [this, play] {
    if (AdManager* manager = Manager()) (manager->*play)();
  };
  if (addTimer_) {
    // The first delay equals the interval: with 30, the first advert is due after 30 seconds, not
    // at once.
    addTimer_(interval, 0, interval, std::move(fire));
  } else {
    TimerManager::Instance().AddTimer(interval, 0, interval, std::move(fire));
  }
}

}  // namespace game
