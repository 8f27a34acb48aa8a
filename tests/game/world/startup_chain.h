#pragma once
// The real start-up chain for world tests: the world's components and services registered, and
// everything the application leaves in shared slots reset afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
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

}  // namespace game
