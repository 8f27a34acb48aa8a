#include "app/window_mode.h"

#include "engine/log.h"

#if LADLE_HAS_DESKTOP
#include <memory>

#include "app/headless_demo.h"
#include "desktop/desktop_host.h"
#include "desktop/frontend.h"
#include "desktop/mixer_sound_output.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "game/frame/application.h"
#endif

namespace app {

#if LADLE_HAS_DESKTOP
namespace {

// Plays `eng` in the window with the desktop host standing in for the phone.
int Play(engine::Engine& eng, desktop::FrontendConfig config, const WindowPaths& paths) {
  engine::ScriptedHost scripted(eng.hostInbox(), paths.dataDir);
  desktop::DesktopHost host(eng.hostInbox(), scripted);
  engine::HostBridge* previous = eng.host();
  eng.SetHost(&host);
  config.host = &host;
  std::string error;
  desktop::RunResult result = desktop::RunFrontend(eng, config, error);
  eng.SetHost(previous);
  if (result == desktop::RunResult::Ok) return 0;
  LOG_ERROR("desktop: {}", error);
  return 1;
}

}  // namespace
#endif

std::optional<int> RunWindowMode(const Options& options, const WindowPaths& paths) {
#if LADLE_HAS_DESKTOP
  desktop::FrontendConfig config;
  config.frames = options.frames;
  config.screenshotPath = options.screenshot;
  config.screenshotDir = paths.dataDir;
  config.contentRoot = paths.contentRoot;
  std::string error;
  if (!desktop::VideoAvailable(config, error)) {
    if (options.frames > 0) {
      LOG_ERROR("desktop: {}", error);
      return 1;
    }
    LOG_INFO("no display ({}); running headless", error);
    return std::nullopt;
  }

  if (options.demo) {
    engine::Engine eng;
    if (LoadDemoScene(eng, options, paths.demoScene, error) == 0) {
      LOG_ERROR("demo scene: {}", error);
      return 1;
    }
    return Play(eng, config, paths);
  }

  game::ApplicationOptions run;
  run.contentRoot = paths.contentRoot;
  run.dataDir = options.dataDir;
  if (options.seed) run.seed = *options.seed;
  const bool offscreen = options.frames > 0;
  run.soundOutput = [root = paths.contentRoot, offscreen] {
    return std::make_unique<desktop::MixerSoundOutput>(root, offscreen);
  };
  game::Application app(run);
  if (!app.Boot()) {
    LOG_ERROR("start-up failed: {}", app.Error());
    return 1;
  }
  // Closing the window stops the game through the application, which then saves and shuts down.
  config.quit = [&app] { app.Quit(); };
  return Play(app.Engine(), config, paths);
#else
  (void)paths;
  if (options.frames > 0) {
    LOG_ERROR("--frames needs the desktop front end, which this build does not have");
    return 1;
  }
  LOG_INFO("no desktop front end in this build; running headless");
  return std::nullopt;
#endif
}

}  // namespace app
