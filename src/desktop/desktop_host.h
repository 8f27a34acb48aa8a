#pragma once
// The phone's host on the desktop: the scripted stand-in for every call, except that a rewarded
// video asks the player through an overlay (Watch, Fail, Close) and is always ready.
#include <memory>
#include <optional>
#include <string>

#include "engine/host/host_bridge.h"
#include "engine/host/scripted_host.h"

namespace desktop {

enum class VideoChoice { Watch, Fail, Close };

class DesktopHost final : public engine::HostBridge {
 public:
  static constexpr const char* kReceiver = "AdManager";
  static constexpr const char* kResultMethod = "HandleShowReawrdResult";

  // Takes over `scripted` (the stand-in's answers) and makes it answer that a rewarded video is
  // ready. Rewarded-video requests stop here: the player answers them, not its scripts.
  DesktopHost(engine::HostInbox& inbox, std::unique_ptr<engine::ScriptedHost> scripted);

  engine::ScriptedHost& scripted() { return *scripted_; }

  // A rewarded video is waiting for the player's choice.
  bool videoOpen() const { return videoOpen_; }
  // Watch answers "AdShow" then "AdSuccess", Fail answers "AdFail", Close answers nothing.
  void Choose(VideoChoice choice);

  void Call(const std::string& method, const engine::HostArgs& args = {}) override;
  std::optional<bool> CallBool(const std::string& method, const engine::HostArgs& args = {}) override {
    return scripted_->CallBool(method, args);
  }
  std::optional<std::string> CallString(const std::string& method, const engine::HostArgs& args = {}) override {
    return scripted_->CallString(method, args);
  }
  std::optional<int> CallInt(const std::string& method, const engine::HostArgs& args = {}) override {
    return scripted_->CallInt(method, args);
  }
  void Tick() override { scripted_->Tick(); }

 private:
  engine::HostInbox& inbox_;
  std::unique_ptr<engine::ScriptedHost> scripted_;
  bool videoOpen_ = false;
};

}  // namespace desktop
