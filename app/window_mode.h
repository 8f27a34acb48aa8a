#pragma once
// The windowed (or offscreen) runs through the desktop front end: the game, or the engine demo.
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

struct WindowPaths {
  std::string contentRoot;
  std::string dataDir;    // resolved; screenshots and the host's analytics go here
  std::string demoScene;  // the demo's scene file
};

// The exit code of the run, or nothing when this build or this machine cannot open a window (it
// says so in the log, before anything has booted; the caller runs headless instead).
std::optional<int> RunWindowMode(const Options& options, const WindowPaths& paths);

}  // namespace app
