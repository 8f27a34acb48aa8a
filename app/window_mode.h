#pragma once
// The windowed (or offscreen) run of the demo scene through the desktop front end.
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

// The exit code of the run, or nothing when this build or this machine cannot open a window (it
// says so in the log; the caller runs headless instead).
std::optional<int> RunWindowMode(const Options& options, const std::string& contentRoot, const std::string& scenePath,
                                 const std::string& dataDir);

}  // namespace app
