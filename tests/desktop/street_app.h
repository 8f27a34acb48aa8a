#pragma once
// The first street's application for front-end tests: the shipped content, a fresh data folder of
// the caller's, a fixed seed and a scripted host.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "game/app/application.h"

namespace street_test {

inline const std::string kContent = LADLE_SOURCE_DIR "/content";

inline std::unique_ptr<game::Application> MakeStreetApp(const std::filesystem::path& dataDir) {
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  game::ApplicationOptions run;
  run.contentRoot = kContent;
  run.dataDir = dataDir.string();
  run.seed = 1;
  run.makeHost = [](engine::Engine& e) { return std::make_unique<engine::ScriptedHost>(e.hostInbox()); };
  return std::make_unique<game::Application>(run);
}

}  // namespace street_test
