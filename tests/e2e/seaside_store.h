#pragma once
// A data folder whose stored profile has reached the seaside market with its pads bought up to
// one, for the bot to play on from; and the headless host of that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/headless_host.h"
#include "engine/engine.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/startup_failure.h"
#include "game/progress/global.h"
#include "game/world/scene.h"

namespace autoplay::testing_store {

inline std::function<std::unique_ptr<engine::HostBridge>(engine::Engine&)> Host(const std::filesystem::path& dir) {
  app::HostSettings host{dir, false, 5};
  return [host](engine::Engine& e) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(e.hostInbox(), host);
  };
}

// The seaside market bought up to pad `lastPad`, with a little cash; `before` runs on the
// profile once the street has loaded, before the pads are bought.
inline void StoreSeasideTo(const std::filesystem::path& dir, int lastPad, const std::function<void()>& before = nullptr) {
  game::ApplicationOptions o;
  o.dataDir = dir.string();
  o.frameSeconds = 0.05;
  o.makeHost = Host(dir);
  game::Application app(o);
  ASSERT_TRUE(app.Boot()) << app.Error();
  ASSERT_TRUE(app.RunUntilGameStarts(400)) << game::StartupFailure::Message();
  game::Global::Instance().AddUnlockScene(2);
  app.CurrentGame()->SwitchScene(2, false);
  game::Scene* scene = nullptr;
  for (int i = 0; i < 400; ++i) {
    app.Frame();
    scene = dynamic_cast<game::Scene*>(app.CurrentGame()->GetScene());
    if (app.CurrentGame()->SceneId() == 2 && scene && scene->IsCompelted() && scene->GetPlayer()) break;
    scene = nullptr;
  }
  ASSERT_NE(scene, nullptr);
  if (before) before();
  scene->GMUnlockById(lastPad);
  for (int i = 0; i < 20; ++i) app.Frame();
  app.Quit();
}

}  // namespace autoplay::testing_store
