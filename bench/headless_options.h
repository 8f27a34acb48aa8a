#pragma once
// The options a headless launch gives the game: the shipped content and the headless stand-in
// for the phone's host (rewarded videos watched to the end).
#include <filesystem>
#include <memory>

#include "app/headless_host.h"
#include "bench/bench_content.h"
#include "engine/engine.h"
#include "game/app/application.h"

namespace bench {

// `dataDir` empty: a private in-memory store instead of a data folder.
inline game::ApplicationOptions HeadlessOptions(const std::filesystem::path& dataDir = {}) {
  game::ApplicationOptions o;
  o.contentRoot = ContentRoot().string();
  if (dataDir.empty()) o.inMemoryStore = true;
  else o.dataDir = dataDir.string();
  app::HostSettings host{dataDir, false};
  o.makeHost = [host](engine::Engine& e) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(e.hostInbox(), host);
  };
  return o;
}

}  // namespace bench
