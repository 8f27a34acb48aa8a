#pragma once
// The real start-up chain for world tests: the world's components and services registered, and
// everything the application leaves in shared slots reset afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/headless_host.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/temp_dir.h"
#include "game/app/application.h"
#include "game/characters/player.h"
#include "game/frame/game.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/register_world.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/world_links.h"
#include "game/world/world_services.h"
#include "kit/camera/register_camera.h"

namespace game {

struct StartupChain : ::testing::Test {
  void SetUp() override {
    kit::RegisterCameraComponents();
    RegisterWorldComponents();
    RegisterWorldServices();
  }
  void TearDown() override {
    app.reset();
  }
  // Boots an in-memory profile into the first street; null (with the failure reported) when the
  // chain stops short of a live scene.
  Scene* BootIntoFirstStreet() {
    ApplicationOptions o;
    o.inMemoryStore = true;
    app = std::make_unique<Application>(o);
    BeforeBoot();
    if (!app->Boot()) {
      ADD_FAILURE() << app->Error();
      return nullptr;
    }
    if (!app->RunUntilGameStarts(120)) {
      ADD_FAILURE() << StartupFailure::Message();
      return nullptr;
    }
    auto* scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
    if (!scene) ADD_FAILURE() << "the game runs no live scene";
    return scene;
  }
  Scene* Live() { return dynamic_cast<Scene*>(app->CurrentGame()->GetScene()); }
  // Runs frames until `done` holds, at most `limit` of them.
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app->Frame();
    }
    return done();
  }

  // The object at `path` under the scene root, and whether it is shown; null / false without one.
  static engine::GameObject* At(Scene& scene, const char* path) {
    engine::Transform* t = scene.Root() ? scene.Root()->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  static bool Shown(Scene& scene, const char* path) {
    engine::GameObject* go = At(scene, path);
    return go && go->activeInHierarchy();
  }
  // Runs in the new application's context before it boots: links a test stands in for.
  virtual void BeforeBoot() {}

  std::unique_ptr<Application> app;
};

// The second street (scene 2) played from a data folder with the headless host and no customers
// (nobody else takes from the shelves or walks onto the pads), a frame every kDt seconds.
struct SecondStreetChain : ::testing::Test {
  static constexpr float kDt = 0.05f;

  void TearDown() override { app.reset(); }

  // Boots from the data folder; a fresh one is moved to the seaside market with its progress
  // rebuilt to `unlockId` and `cash` to spend, then entered again from what was stored.
  void BootSecondStreet(bool fresh, int unlockId, int cash) {
    app.reset();
    ApplicationOptions o;
    o.dataDir = dir.Path().string();
    o.frameSeconds = kDt;
    app::HostSettings host{dir.Path(), false, 5};
    o.makeHost = [host](engine::Engine& e) -> std::unique_ptr<engine::HostBridge> {
      return app::MakeHeadlessHost(e.hostInbox(), host);
    };
    app = std::make_unique<Application>(o);
    ASSERT_TRUE(app->Boot()) << app->Error();
    SpawnerLinks::Current().makeCustomer = [](auto&&...) { return std::shared_ptr<ISpawnedNpc>(); };
    ASSERT_TRUE(app->RunUntilGameStarts(200)) << StartupFailure::Message();
    WaitForScene();
    if (fresh) {
      Global::Instance().AddUnlockScene(2);
      SwitchTo(2);
      scene->GMUnlockById(unlockId);
      Global::Instance().AddCash(cash, CostType::CT_TAX);
      app->Quit();
      return BootSecondStreet(false, unlockId, cash);
    }
    ASSERT_EQ(app->CurrentGame()->SceneId(), 2);
  }
  void SwitchTo(int sceneId) {
    Scene* before = scene;
    app->CurrentGame()->SwitchScene(sceneId, false);
    // The same scene object is entered again; wait for its new load.
    RunUntil([&] { return !before || !before->IsCompelted(); }, 5);
    WaitForScene();
  }
  void WaitForScene() {
    scene = nullptr;
    for (int i = 0; i < 200; ++i) {
      scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
      if (scene && scene->IsCompelted() && scene->GetPlayer()) break;
      app->Frame();
    }
    ASSERT_TRUE(scene && scene->IsCompelted());
    player = scene->GetPlayer();
    Run(0.5f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) app->Frame();
  }
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      app->Frame();
    }
    return done();
  }
  // Puts the chef at `at`, standing.
  void GoTo(engine::Vec3 at) {
    player->Move({0, 1});
    player->SetPosition(at);
    player->StopMove();
    app->Frame();
  }

  ::testing_support::TempDir dir;
  std::unique_ptr<Application> app;
  Scene* scene = nullptr;
  Player* player = nullptr;
};

}  // namespace game
