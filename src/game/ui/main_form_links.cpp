/*
 * Answers the main screen's requests about adverts, the developer switch, the fireworks, the
 * sunbathing and the handbook. Each request looks at its hook in the current MainFormLinks and,
 * when that is empty, asks the live game objects. A missing object gives a plain negative answer:
 * false, no value, or the "AdFail" result.
 */
#include "game/ui/main_form_links.h"

#include <memory>

#include "engine/log.h"
#include "game/activities/fireworks.h"
#include "game/activities/pad_plays.h"
#include "game/activities/sunbathing.h"
#include "game/bridge/ad_manager.h"
#include "game/frame/game_context.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/illustrated_handbook_manager.h"

namespace game {

MainFormLinks& MainFormLinks::Current() {
  return GameContext::Current<MainFormLinks>();
}

// Assigns over the current object, so references from Current() stay valid while all five hooks
// become empty.
void MainFormLinks::Reset() { Current() = MainFormLinks{}; }

void RequestRewardedVideo(const std::string& sceneId, ADType type, MainFormLinks::RewardCallback callback) {
  // Both early returns hand the callback away by move. The failure path below is reached only when
  // neither ran, so the callback is still intact there.
  if (auto& hook = MainFormLinks::Current().showRewardedAd) return hook(sceneId, type, std::move(callback));
  if (AdManager* ad = AdManager::Instance()) return ad->ShowRewardedAd(sceneId, type, std::move(callback));
  LOG_ERROR("rewarded video {} asked for without an advert object", ToString(type));
  if (callback) callback("AdFail");
}

bool GmToolEnabled() {
  if (auto& hook = MainFormLinks::Current().gmToolEnabled) return hook();
  AdManager* ad = AdManager::Instance();
  return ad && ad->IsEnableGMTool();
}

std::optional<float> FireworksTimeLeft() {
  // This flag comes before the hook: while it is false, even a set hook is not asked.
  if (!GamePlayManager::Instance().TheFireworks) return std::nullopt;
  if (auto& hook = MainFormLinks::Current().fireworksTimeLeft) return hook();
  Fireworks* fireworks = LiveFireworks();
  if (!fireworks) return std::nullopt;
  return static_cast<float>(fireworks->CurrentTime);
}

bool SkipSunbath() {
  // With a hook the result is true whatever the hook did; only the fallback reports whether a
  // sunbathing was found.
  if (auto& hook = MainFormLinks::Current().skipSunbath) {
    hook();
    return true;
  }
  Sunbathing* sunbath = LiveSunBath();
  if (sunbath) sunbath->EnterGameOver(true);
  return sunbath != nullptr;
}

bool HandbookUnlocked() {
  if (auto& hook = MainFormLinks::Current().handbookUnlocked) return hook();
  return IllustratedHandbookManager::HasInstance() && IllustratedHandbookManager::Instance().IsUnlockIllustratedHandbook();
}

}  // namespace game
