#include "app/window_mode.h"

#include "engine/log.h"

#if LADLE_HAS_DESKTOP
#include "app/headless_demo.h"
#include "desktop/desktop_host.h"
#include "desktop/frontend.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#endif

namespace app {

std::optional<int> RunWindowMode(const Options& options, const std::string& contentRoot, const std::string& scenePath,
                                 const std::string& dataDir) {
#if LADLE_HAS_DESKTOP
  engine::Engine eng;
  engine::ScriptedHost scripted(eng.hostInbox(), dataDir);
  desktop::DesktopHost host(eng.hostInbox(), scripted);
  eng.SetHost(&host);
  std::string error;
  if (LoadDemoScene(eng, options, scenePath, error) == 0) {
    LOG_ERROR("demo scene: {}", error);
    return 1;
  }
  desktop::FrontendConfig config;
  config.frames = options.frames;
  config.screenshotPath = options.screenshot;
  config.screenshotDir = dataDir;
  config.host = &host;
  config.contentRoot = contentRoot;
  desktop::RunResult result = desktop::RunFrontend(eng, config, error);
  eng.SetHost(nullptr);
  switch (result) {
    case desktop::RunResult::Ok: return 0;
    case desktop::RunResult::Failed: LOG_ERROR("desktop: {}", error); return 1;
    case desktop::RunResult::NoDisplay: break;
  }
  if (options.frames > 0) {
    LOG_ERROR("desktop: {}", error);
    return 1;
  }
  LOG_INFO("no display ({}); running headless", error);
  return std::nullopt;
#else
  (void)contentRoot;
  (void)scenePath;
  (void)dataDir;
  if (options.frames > 0) {
    LOG_ERROR("--frames needs the desktop front end, which this build does not have");
    return 1;
  }
  LOG_INFO("no desktop front end in this build; running headless");
  return std::nullopt;
#endif
}

}  // namespace app
