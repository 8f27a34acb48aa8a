// The seaside market's special plays played headless through the real start-up chain: buying the
// cutting kitchen brings the big-fish car and the chef, steered by the stick, takes the free
// fish; the headless host pays the video of a refreshed car; the sunbathing, fireworks and stage
// pads show by day or night, run their stand-ins and go through both cool-downs, and a
// background and a restart from the same data folder resume them.
#include <gtest/gtest.h>

#include <memory>

#include "app/headless_host.h"
#include "autoplay/error_count.h"
#include "autoplay/live_view.h"
#include "autoplay/steering.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/store/temp_dir.h"
#include "engine/transform.h"
#include "game/buildings/building_codes.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/unlock_module.h"
#include "game/world/camera_manager.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/trade_area.h"
#include "game/world/trriger_behaiver.h"
#include "game/world/world_links.h"
#include "kit/joystick/joystick.h"

namespace game {
namespace {

using engine::Vec3;
constexpr float kDt = 0.05f;


class SeasidePlays : public ::testing::Test {
 protected:
  void TearDown() override { app.reset(); }

  // Boots from the data folder; a fresh one is moved to the seaside market with its progress
  // rebuilt to 2002 and cash to spend.
  void Start(bool fresh) {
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
      scene->GMUnlockById(2002);
      Global::Instance().AddCash(1'000'000, CostType::CT_TAX);
      app->Quit();
      return Start(false);  // entered again with the rebuilt progress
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
  void GoTo(Vec3 at) {
    player->Move({0, 1});
    player->SetPosition(at);
    player->StopMove();
    app->Frame();
  }
  LockingData& Progress() { return *app->CurrentGame()->CurrentLockingData; }
  UnLockModule* PadOf(int id) {
    for (auto* pad : scene->Root()->gameObject().GetComponentsInChildren<UnLockModule>())
      if (pad->isInit && pad->ID == id) return pad;
    return nullptr;
  }
  void Buy(int id) {
    UnLockModule* pad = PadOf(id);
    ASSERT_NE(pad, nullptr) << "pad " << id << " is on show";
    GoTo(pad->transform().position());
    ASSERT_TRUE(RunUntil([&] { return Progress().IsBought(id); }, 10)) << id;
    GoTo({0, 0, 0});
    Run(0.2f);
  }
  TradeArea* CarPad() {
    engine::Transform* root = GamePlayManager::Instance().FishCarRoot.Get();
    return root ? root->gameObject().GetComponentInChildren<TradeArea>() : nullptr;
  }
  TrrigerBehaiver* PlayPad(const char* play) {
    engine::Transform* t = scene->Root()->Find(std::string(play) + "/VideoTrriger");
    return t ? t->gameObject().GetComponent<TrrigerBehaiver>() : nullptr;
  }
  int Carried(int item) {
    int n = 0;
    for (auto& it : player->GetAllItems()) n += it->ItemId == item;
    return n;
  }
  // Walks the chef there by the stick, as a player would.
  bool SteerTo(Vec3 to, float seconds) {
    kit::Joystick* stick = autoplay::FindLiveStick();
    if (!stick) return false;
    autoplay::Steering steering(autoplay::NavMeshPath());
    double now = 0;
    bool there = RunUntil(
        [&] {
          engine::Vec2 dir = steering.Step(player->GetRoot()->position(), to, 0.3f, now += kDt);
          if (dir.Length() == 0) return true;
          stick->Hold(dir);
          return false;
        },
        seconds);
    stick->Release();
    return there;
  }

  ::testing_support::TempDir dir;
  std::unique_ptr<Application> app;
  Scene* scene = nullptr;
  Player* player = nullptr;
};

TEST_F(SeasidePlays, BigFishCarThenThePadPlaysThroughTheirCoolDownsAndARestart) {
  autoplay::ErrorCount errors;
  Start(true);
  GamePlayManager& plays = GamePlayManager::Instance();
  ASSERT_TRUE(Progress().IsBought(2002));

  // The cutting kitchen opens the big-fish car with its camera.
  Global::Instance().SetBigFishGuideStep(1007);
  Buy(2003);
  EXPECT_TRUE(CameraManager::Instance().AutoFollow());
  ASSERT_TRUE(RunUntil([&] { return CarPad() != nullptr; }, 5)) << "the pad goes up at the car";
  EXPECT_TRUE(plays.HasFishCar);
  ASSERT_TRUE(RunUntil([&] { return !CameraManager::Instance().AutoFollow(); }, 5)) << "the camera is handed back";
  ASSERT_TRUE(SteerTo(CarPad()->transform().position(), 30)) << "the chef walks to the car";
  ASSERT_TRUE(RunUntil([&] { return Carried(kBigFishItem) == 1; }, 3)) << "the free fish";
  EXPECT_TRUE(plays.IsHoldBigFish);
  EXPECT_FALSE(player->InTrade);
  EXPECT_TRUE(RunUntil([&] { return !plays.HasFishCar; }, 3)) << "the car drives off";

  // The fish into the cutting kitchen moves the tutorial on.
  engine::GameObject* cut = scene->GetBuildingObject(6021001);
  ASSERT_NE(cut, nullptr);
  GoTo(cut->transform().Find("FoodArea")->position());
  EXPECT_TRUE(RunUntil([&] { return Carried(kBigFishItem) == 0; }, 3));
  EXPECT_EQ(Global::Instance().BigFishGuideStep(), 1008);
  GoTo({0, 0, 0});

  // A refreshed car asks for a video, which the headless host grants.
  scene->AddFish();
  ASSERT_TRUE(RunUntil([&] { return CarPad() != nullptr; }, 5));
  EXPECT_TRUE(CarPad()->VideoIconShown());
  ASSERT_TRUE(SteerTo(CarPad()->transform().position(), 30));
  ASSERT_TRUE(RunUntil([&] { return Carried(kBigFishItem) == 1; }, 5)) << "after the video";
  GoTo(cut->transform().Find("FoodArea")->position());
  RunUntil([&] { return Carried(kBigFishItem) == 0; }, 3);
  GoTo({0, 0, 0});

  // Wine, sunbathing, fireworks and the stage.
  for (int id : {2004, 2005, 2006, 2007}) Buy(id);
  Run(8);  // the reveals' camera moves
  TrrigerBehaiver* sun = PlayPad("SunBath");
  TrrigerBehaiver* fire = PlayPad("Firework");
  TrrigerBehaiver* stage = PlayPad("Stage");
  ASSERT_TRUE(sun && fire && stage);
  const bool day = DayAndNightController::Instance().IsDay;
  EXPECT_EQ(sun->RootShown(), day);
  EXPECT_EQ(fire->RootShown(), !day);
  EXPECT_TRUE(stage->RootShown());
  EXPECT_EQ(stage->State(), TrrigerState::TS_FREE);

  // The stage: a free show, its cool-down, then a show by video.
  GoTo(stage->transform().position());
  ASSERT_TRUE(RunUntil([&] { return stage->State() == TrrigerState::TS_Work; }, 3));
  EXPECT_FALSE(stage->RootShown()) << "hidden while its play runs";
  GoTo({0, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return stage->State() == TrrigerState::TS_COUNTDOWN; }, 35)) << "the stand-in ends";
  EXPECT_TRUE(stage->RootShown());
  Run(10);
  EXPECT_EQ(stage->CountdownText(), "00:20");

  // The pad of the time of day: its show, its hidden pause and its cool-down.
  TrrigerBehaiver* timed = day ? sun : fire;
  const char* timedName = day ? "SunBath" : "Firework";
  GoTo(timed->transform().position());
  ASSERT_TRUE(RunUntil([&] { return timed->State() == TrrigerState::TS_Work; }, 3));
  GoTo({0, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return timed->State() == TrrigerState::TS_COUNTDOWNSHOW; }, 65));
  EXPECT_FALSE(timed->RootShown());

  // A background mid-countdown, then a restart from the same folder.
  app->Engine().SendApplicationPause(true);
  const TrrigerState stageState = stage->State();
  const float timedLeft = timed->TimeLeft();
  Start(false);
  stage = PlayPad("Stage");
  timed = PlayPad(timedName);
  ASSERT_TRUE(stage && timed);
  EXPECT_EQ(stage->State(), stageState);
  EXPECT_EQ(timed->State(), TrrigerState::TS_COUNTDOWNSHOW);
  EXPECT_NEAR(timed->TimeLeft(), timedLeft, 1.01f) << "the hidden pause goes on where it stopped";
  ASSERT_TRUE(RunUntil([&] { return timed->State() == TrrigerState::TS_COUNTDOWN; }, timedLeft + 2));
  EXPECT_EQ(timed->CountdownText(), "00:30");
  ASSERT_TRUE(RunUntil([&] { return timed->State() == TrrigerState::TS_VIDEO; }, 32)) << "both cool-downs run";
  ASSERT_TRUE(RunUntil([&] { return stage->State() == TrrigerState::TS_VIDEO; }, 32));

  // The stage again, now by video.
  GoTo(stage->transform().position());
  EXPECT_TRUE(RunUntil([&] { return stage->State() == TrrigerState::TS_Work; }, 5)) << "the host grants the video";
  GoTo({0, 0, 0});
  Run(1);
  // The cutting kitchen asks for the wine bucket once wine making is bought; the bucket is wine
  // making's own and says once per run that it is not built yet.
  for (const std::string& line : errors.First())
    if (line != "buildings: wine bucket not built") ADD_FAILURE() << line;
  EXPECT_LE(errors.Count(), 2) << "once in each of the two runs with wine making bought";
}

}  // namespace
}  // namespace game
