/*
 * Runs the game or the engine demo through the desktop front end, or tells the caller that no
 * window is to be had. The display is checked before an engine or application exists, so a
 * fallback to headless starts from nothing. Both paths build a desktop host around the headless
 * one, put it in the front end's config and end in Play, which turns the result into an exit code.
 * The demo path owns its engine and host itself, while in the game path the application owns them.
 */
#include "app/window_mode.h"

#include "engine/log.h"

#if LADLE_HAS_DESKTOP
#include <memory>

#include "app/headless_demo.h"
#include "app/headless_host.h"
#include "app/system_language.h"
#include "desktop/desktop_host.h"
#include "desktop/frontend.h"
#include "desktop/mixer_sound_output.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_hooks.h"
#include "game/frame/loading_form.h"
#include "kit/camera/camera_brain.h"
#endif

namespace app {

#if LADLE_HAS_DESKTOP
namespace {

// The phone's stand-in: the headless host's answers, with rewarded videos put to the player.
std::unique_ptr<desktop::DesktopHost> MakeDesktopHost(engine::HostInbox& inbox, const Options& options,
                                                      const WindowPaths& paths) {
  HostSettings settings{paths.dataDir, options.developerTools};
  // The headless host is handed over to the desktop host, and both work on the same inbox.
  return std::make_unique<desktop::DesktopHost>(inbox, MakeHeadlessHost(inbox, settings));
}

// The street is in play and settled: its asset has loaded, the loading screen has gone and the
// camera is not blending.
bool InPlay(game::Application& app) {
  // Each missing piece on the way to the scene, such as no current game yet, counts as not in
  // play, so this can be asked at any time after boot.
  game::Game* g = app.CurrentGame();
  const game::SceneHost* scene = g ? g->GetScene() : nullptr;
  if (!scene || !scene->IsCompelted()) return false;
  bool loading = false;
  app.Engine().ForEachRootInOrder([&](engine::GameObject& root) {
    // `loading` is overwritten for each root, so the walk has to stop at the first loading form;
    // going on would let a later root clear it.
    loading = !root.GetComponentsInChildren<game::EnterGameLoading>().empty();
    return !loading;
  });
  if (loading) return false;
  engine::Camera* cam = engine::Camera::main();
  auto* brain = cam ? cam->gameObject().GetComponent<kit::CameraBrain>() : nullptr;
  // No main camera, or one without a CameraBrain, counts as settled, since nothing can be
  // blending.
  return !(brain && brain->IsBlending());
}

int Play(engine::Engine& eng, const desktop::FrontendConfig& config) {
  std::string error;
  if (desktop::RunFrontend(eng, config, error) == desktop::RunResult::Ok) return 0;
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
    // With --frames the caller wants drawn frames, which a headless run cannot give, so a missing
    // display is an error here and not a reason to fall back.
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
    auto host = MakeDesktopHost(eng.hostInbox(), options, paths);
    eng.SetHost(host.get());
    config.host = host.get();
    int rc = Play(eng, config);
    // The engine holds only a raw pointer to the host. `host` was declared after `eng` and is
    // destroyed first, so the pointer is cleared before both go.
    eng.SetHost(nullptr);
    return rc;
  }

  game::ApplicationOptions run;
  run.contentRoot = paths.contentRoot;
  run.dataDir = options.dataDir;
  run.language = SystemLanguage();
  if (options.seed) run.seed = *options.seed;
  const bool offscreen = options.frames > 0;
  // The content root and the offscreen flag are copied into the callback, so it does not depend on
  // the locals.
  run.soundOutput = [root = paths.contentRoot, offscreen] {
    return std::make_unique<desktop::MixerSoundOutput>(root, offscreen);
  };
  desktop::DesktopHost* host = nullptr;  // owned by the application
  // Keeps a raw pointer to the host while ownership passes to the application. The pointer is null
  // until the application calls this, so config.host is set only after Boot has succeeded.
  run.makeHost = [&](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    auto made = MakeDesktopHost(engine.hostInbox(), options, paths);
    host = made.get();
    return made;
  };
  game::Application app(run);
  if (!app.Boot()) {
    LOG_ERROR("start-up failed: {}", app.Error());
    return 1;
  }
  config.host = host;
  // Closing the window stops the game through the application, which then saves and shuts down.
  config.quit = [&app] { app.Quit(); };
  // An offscreen run counts its frames from the street in play, however long start-up takes.
  if (offscreen) config.inPlay = [&app] { return InPlay(app); };
  return Play(app.Engine(), config);
#else
  (void)paths;
  // Same rule as with a missing display: --frames fails, while a plain run falls back to headless.
  if (options.frames > 0) {
    LOG_ERROR("--frames needs the desktop front end, which this build does not have");
    return 1;
  }
  LOG_INFO("no desktop front end in this build; running headless");
  return std::nullopt;
#endif
}

}  // namespace app
