/*
 * Builds a scripted host and loads it with fixed answers and callback scripts, so a run without a
 * phone gets replies to its host calls. The caller owns the result, which is built on the given
 * inbox.
 */
#include "app/headless_host.h"

namespace app {

std::unique_ptr<engine::ScriptedHost> MakeHeadlessHost(engine::HostInbox& inbox, const HostSettings& settings) {
  auto host = std::make_unique<engine::ScriptedHost>(inbox, settings.dataFolder);
  host->AnswerString("GetChannelId", "desktop");
  host->AnswerInt("GetVersionCode", 1);
  host->AnswerBool("IsEnableGMTool", settings.developerTools);
  host->AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  host->AnswerBool("CallJavaDirect", false);
  // A rewarded video sends two messages, AdShow with 1 and then AdSuccess with rewardFrames, 30
  // unless the settings say otherwise.
  host->SetDefaultScript("callJava", "ShowRewardVideoAd",
                         {{"AdManager", "HandleShowReawrdResult", "AdShow", 1},
                          {"AdManager", "HandleShowReawrdResult", "AdSuccess", settings.rewardFrames}});
  host->SetDefaultScript("callJava", "ShowFullScreen", {{"AdManager", "HandleFullScreenFinish", "AdSuccess", 1}});
  return host;
}

}  // namespace app
