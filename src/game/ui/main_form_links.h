#pragma once
// What the main HUD asks of parts that live elsewhere or are not in every scene: the rewarded
// video, the host's developer switch, and the side activities it reads (the fireworks buff's time
// left, the sunbathing skip). Unset hooks fall back to the advert object or the scene's plays.
#include <functional>
#include <optional>
#include <string>

#include "game/bridge/ad_type.h"

namespace game {

struct MainFormLinks {
  using RewardCallback = std::function<void(const std::string& result)>;
  std::function<void(const std::string& sceneId, ADType type, RewardCallback)> showRewardedAd;
  std::function<bool()> gmToolEnabled;
  // Seconds left of the running fireworks buff; none while the scene has no fireworks.
  std::function<std::optional<float>()> fireworksTimeLeft;
  // Ends the running sunbathing at once (its skip button).
  std::function<void()> skipSunbath;
  // Whether the handbook's button shows; unset, the handbook's stored flag answers.
  std::function<bool()> handbookUnlocked;

  static MainFormLinks& Current();
  static void Reset();
};

// Through the hooks, else the advert object; without either the request fails ("AdFail").
void RequestRewardedVideo(const std::string& sceneId, ADType type, MainFormLinks::RewardCallback callback);
bool GmToolEnabled();
std::optional<float> FireworksTimeLeft();
// Through the hook, else the scene's sunbathing; false when there is none.
bool SkipSunbath();
// The first entry card has been closed once, in this run or an earlier one.
bool HandbookUnlocked();

}  // namespace game
