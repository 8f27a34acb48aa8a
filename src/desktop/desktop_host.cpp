/*
 * Holds a rewarded-video request open until Choose posts the player's answer to the inbox; other
 * calls go to the scripted host.
 */
#include "desktop/desktop_host.h"

#include "engine/log.h"

namespace desktop {

void DesktopHost::Call(const std::string& method, const engine::HostArgs& args) {
  if (method == "callJava" && !args.empty() && args[0] == "ShowRewardVideoAd") {
    // A second request while one is open is logged and joins it, so one choice closes both.
    if (videoOpen_) LOG_INFO("desktop host: a rewarded video is already showing");
    videoOpen_ = true;
    return;
  }
  scripted_->Call(method, args);
}

DesktopHost::DesktopHost(engine::HostInbox& inbox, std::unique_ptr<engine::ScriptedHost> scripted)
    : inbox_(inbox), scripted_(std::move(scripted)) {
  scripted_->AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
}

void DesktopHost::Choose(VideoChoice choice) {
  if (!videoOpen_) return;
  // Cleared for every choice, Close included, so a later request can open again.
  videoOpen_ = false;
  switch (choice) {
    case VideoChoice::Watch:
      inbox_.Post(kReceiver, kResultMethod, "AdShow");
      inbox_.Post(kReceiver, kResultMethod, "AdSuccess");
      break;
    case VideoChoice::Fail: inbox_.Post(kReceiver, kResultMethod, "AdFail"); break;
    case VideoChoice::Close: break;
  }
}

}  // namespace desktop
