#pragma once
// The headless run: loads the demo scene and plays fixed-length frames for a while.
#include <cstdint>
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

struct DemoReport {
  uint64_t frames = 0;
  int fixedSteps = 0;
  uint64_t enters = 0, stays = 0, exits = 0;
};

// Registers the demo's components, seeds `eng` and makes the scene file at `scenePath` the active
// scene; returns its id, or 0 (with `error`) when it cannot load.
int LoadDemoScene(engine::Engine& eng, const Options& options, const std::string& scenePath, std::string& error);

// Runs the scene file at `scenePath` for options.seconds; false (with `error`) when it cannot load.
bool RunHeadlessDemo(const Options& options, const std::string& scenePath, DemoReport& report, std::string& error);

}  // namespace app
