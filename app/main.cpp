/*
 * Parses the arguments, resolves the data folder, opens the log and picks one way to run. A window
 * is tried first unless --headless or --autoplay was given; after that come autoplay, the headless
 * game and the headless demo, in that order. Each branch returns its own exit code, and only a
 * window run that could not start falls through to the headless ones.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_mode.h"
#include "app/headless_demo.h"
#include "app/headless_host.h"
#include "app/options.h"
#include "app/window_mode.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store/data_dir.h"
#include "game/app/application.h"

namespace {

// The content pack next to the working directory, else the one in the source tree.
std::filesystem::path ContentRoot() {
  // With the error_code overload a failed lookup counts as "not a directory" instead of throwing.
  // Looking for content/Assets keeps a folder that merely happens to be called content from being
  // taken for the pack.
  std::error_code ec;
  if (std::filesystem::is_directory("content/Assets", ec)) return "content";
  return std::filesystem::path(LADLE_SOURCE_DIR) / "content";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  // Bad arguments print the usage to stderr and give 2, while --help prints it to stdout and gives
  // 0, so scripts can tell them apart.
  if (!options) {
    std::fprintf(stderr, "ladle: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }

  auto dataDir = engine::ResolveDataDir(options->dataDir);
  // The log file is opened before any mode starts, so that start-up messages reach it. Without a
  // data folder the run goes on without this file.
  if (dataDir) engine::log::OpenLogFile((dataDir.path / "ladle.log").string());

  std::string scene = (ContentRoot() / "Assets/GameAssets/Scenes/Demo.json").string();
  if (!options->headless && !options->autoplay) {
    app::WindowPaths paths{ContentRoot().string(), dataDir ? dataDir.path.string() : std::string(), scene};
    // An empty result means no window could be opened, and control goes on to the headless game or
    // demo below.
    if (auto code = app::RunWindowMode(*options, paths)) return *code;
  }

  if (options->autoplay)
    return app::RunAutoplayMode(*options, ContentRoot().string(), dataDir ? dataDir.path : std::filesystem::path());

  if (!options->demo) {
    game::ApplicationOptions run;
    run.contentRoot = ContentRoot().string();
    run.dataDir = options->dataDir;
    // Adding 0.5 before the cast rounds to the nearest frame: 0.51 s is 30.6 frames, which becomes
    // 31 rather than 30.
    run.maxFrames = static_cast<int>(options->seconds * 60.0 + 0.5);
    if (options->seed) run.seed = *options->seed;
    app::HostSettings host{dataDir ? dataDir.path : std::filesystem::path(), options->developerTools};
    run.makeHost = [host](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
      return app::MakeHeadlessHost(engine.hostInbox(), host);
    };
    int rc = game::RunHeadless(run);
    std::printf("ladle: headless run of %d frames %s\n", run.maxFrames, rc == 0 ? "finished" : "failed");
    return rc;
  }

  app::DemoReport report;
  if (!app::RunHeadlessDemo(*options, scene, report, error)) {
    LOG_ERROR("demo scene: {}", error);
    return 1;
  }
  std::printf("frames %llu, fixed steps %d, trigger enter %llu, stay %llu, exit %llu\n",
              static_cast<unsigned long long>(report.frames), report.fixedSteps,
              static_cast<unsigned long long>(report.enters), static_cast<unsigned long long>(report.stays),
              static_cast<unsigned long long>(report.exits));
  return 0;
}
