// The first street through the real start-up chain: boot, procedures, the game entering scene 1.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "framework/ui/form_service.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_event_base.h"
#include "game/frame/game.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_manager.h"
#include "game/ui/scene_screens.h"
#include "game/world/camera_manager.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/register_world.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"
#include "game/world/world_services.h"
#include "kit/camera/register_camera.h"
#include "startup_chain.h"

namespace game {
namespace {

using SceneStartup = StartupChain;

TEST_F(SceneStartup, FirstStreetLoadsTicksAndLeavesOnSwitch) {
  ApplicationOptions o;
  o.inMemoryStore = true;
  app = std::make_unique<Application>(o);
  ASSERT_TRUE(app->Boot()) << app->Error();
  ASSERT_TRUE(app->RunUntilGameStarts(120)) << StartupFailure::Message();
  Game* game = app->CurrentGame();
  auto* scene = dynamic_cast<Scene*>(game->GetScene());
  ASSERT_NE(scene, nullptr);
  // LoadedResource (120) reaches its handlers in the pass that delivered the load notification.
  struct Listener {
    uint64_t frame = 0;
    void OnLoaded(const void*, const GameEventBase&) { frame = engine::Time::frameCount(); }
  } listener;
  ASSERT_TRUE(EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LoadedResource, &listener, &Listener::OnLoaded));
  uint64_t completedIn = 0;
  for (int i = 0; i < 30 && !scene->IsCompelted(); ++i) {
    app->Frame();
    if (scene->IsCompelted()) completedIn = engine::Time::frameCount();
  }
  ASSERT_TRUE(scene->IsCompelted());
  EXPECT_EQ(listener.frame, completedIn);
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LoadedResource, &listener, &Listener::OnLoaded);
  EXPECT_NE(scene->Root(), nullptr);
  EXPECT_NE(scene->GetBuildingById(2011001), nullptr);
  EXPECT_NE(scene->GetBuildingById(5011001), nullptr);
  EXPECT_NE(scene->HallWaitArea.Get(), nullptr);
  EXPECT_NE(scene->GetPlayer(), nullptr);
  // A new profile offers the street's first pad, from the pool, where its row puts it.
  engine::Transform* pad = scene->Root()->Find("UnlockPoint");
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(engine::NearlyEqual(pad->localPosition(), {-8, 0, 6}));

  // A few seconds of play tick the scene's services.
  for (int i = 0; i < 120; ++i) app->Frame();
  EXPECT_TRUE(scene->IsCompelted());

  // Leaving for the second street unloads the first before anything of it is used again.
  engine::Handle<engine::Transform> firstRoot(scene->Root());
  game->SwitchScene(2, false);
  for (int i = 0; i < 5; ++i) app->Frame();
  EXPECT_FALSE(firstRoot);
  EXPECT_EQ(scene->GetBuildingById(2011001), nullptr);

  // The second street greets its first arrival with its reward, and has its chef.
  for (int i = 0; i < 30 && !scene->IsCompelted(); ++i) app->Frame();
  ASSERT_TRUE(scene->IsCompelted());
  EXPECT_NE(scene->GetPlayer(), nullptr);
  fw::UIForm* welcome = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(NewSceneForm::kFormName));
  ASSERT_NE(welcome, nullptr);
  ASSERT_NE(welcome->LogicAs<NewSceneForm>(), nullptr);
  EXPECT_EQ(welcome->LogicAs<NewSceneForm>()->Reward(), 3000);

  // Its day and night runs: the clock, the lamps and the light areas are found.
  DayAndNightController& clock = DayAndNightController::Instance();
  EXPECT_TRUE(clock.IsRunning());
  for (int i = 0; i < 30; ++i) app->Frame();
  EXPECT_EQ(clock.FakeLightCount(), 3u);
  EXPECT_EQ(clock.LightAreaCount(), 3u);
  EXPECT_EQ(clock.GetStringTime().size(), 5u);

  // Buying the sunbathing pad shows the player where it opened, then gives the camera back.
  CameraManager& rig = CameraManager::Instance();
  GamePlayManager::Instance().CheckPlayUnlock(2005);
  EXPECT_TRUE(rig.AutoFollow());
  ASSERT_NE(rig.NormalCamera.Get(), nullptr);
  ASSERT_NE(rig.NormalCamera->follow.Get(), nullptr);
  EXPECT_EQ(rig.NormalCamera->follow->gameObject().name(), "CameraTourTarget");
  for (int i = 0; i < 60 * 5; ++i) app->Frame();
  EXPECT_FALSE(rig.AutoFollow());
}

// Every link the first street calls from start-up to shut-down is wired before it is called.
TEST_F(SceneStartup, FirstStreetRunsAndShutsDownWithNoLinkLeftUnbuilt) {
  engine::LogCapture log;
  Scene* scene = BootIntoFirstStreet();
  ASSERT_NE(scene, nullptr);
  for (int i = 0; i < 60 * 5; ++i) app->Frame();
  ASSERT_TRUE(scene->IsCompelted());
  app->Quit();
  app.reset();
  ASSERT_TRUE(log.Contains("packaged resources are ready")) << "the log is heard";
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("not built"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(StartupChain, TheGameStartsWithMultiTouchOff) {
  ASSERT_NE(BootIntoFirstStreet(), nullptr);
  EXPECT_FALSE(engine::Input::Of(app->Engine()).multiTouchEnabled());
}

}  // namespace
}  // namespace game
