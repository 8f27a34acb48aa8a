#pragma once
// `--headless --autoplay`: the bot plays, a line per game minute and a summary go to stdout and
// the per-minute figures to the CSV file when one is named.
#include <filesystem>
#include <string>

#include "app/options.h"

namespace app {

// The process exit code: 0 when the game ran to the end, 1 when start-up failed, 3 when the CSV
// file cannot be written.
int RunAutoplayMode(const Options& options, const std::string& contentRoot, const std::filesystem::path& dataFolder);

}  // namespace app
