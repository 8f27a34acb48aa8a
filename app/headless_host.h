#pragma once
// The stand-in for the phone's host in a run without a window: fixed answers, rewarded videos
// that are always watched to the end, analytics appended to analytics.jsonl in the data folder.
#include <filesystem>
#include <memory>

#include "engine/host/scripted_host.h"

namespace app {

struct HostSettings {
  std::filesystem::path dataFolder;
  bool developerTools = false;  // only from the command line, never from stored data
  int rewardFrames = 30;        // how long a stand-in video "plays"
};

std::unique_ptr<engine::ScriptedHost> MakeHeadlessHost(engine::HostInbox& inbox, const HostSettings& settings);

}  // namespace app
