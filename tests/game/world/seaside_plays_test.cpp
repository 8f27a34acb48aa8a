// The seaside market's special plays played headless through the real start-up chain: buying the
// cutting kitchen brings the big-fish car and the chef, steered by the stick, takes the free
// fish; the headless host pays the video of a refreshed car; the sunbathing, fireworks and stage
// pads show by day or night, run their stand-ins and go through both cool-downs, and a
// background and a restart from the same data folder resume them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/headless_host.h"
#include "engine/nav/navigation.h"
#include "framework/ui/form_service.h"
#include "game/activities/stage_play.h"
#include "game/activities/stage_play_form.h"
#include "game/characters/customer_states.h"
#include "game/characters/viewer.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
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
#include "startup_chain.h"

namespace game {
namespace {

using engine::Vec3;

class SeasidePlays : public SecondStreetChain {
 protected:
  void Start(bool fresh) { BootSecondStreet(fresh, 2002, 1'000'000); }
  // A fresh profile with the pads up to the stage bought, and the street settled.
  void OpenTheStage() {
    Start(true);
    for (int id : {2003, 2004, 2005, 2006, 2007}) Buy(id);
    Run(8);
  }
  // The cutting kitchen asks for the wine bucket once wine making is bought; the bucket is wine
  // making's own and says it is not built yet. Nothing else may be logged.
  static void ExpectNoErrorButTheBucket(const autoplay::ErrorCount& errors) {
    for (const std::string& line : errors.First())
      if (line != "buildings: wine bucket not built") ADD_FAILURE() << line;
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
  ExpectNoErrorButTheBucket(errors);  // the bucket's line once per run
  EXPECT_LE(errors.Count(), 2) << "once in each of the two runs with wine making bought";
}


// The stage from its pad: viewers walk in and dance, two tip onto the pile, the player dances in
// the timing game until the show closes it; the pile is taken in the cash area and survives a
// restart as it was stored.
TEST_F(SeasidePlays, StageShowFillsThePileThatTheCashAreaPays) {
  autoplay::ErrorCount errors;
  OpenTheStage();
  engine::GameObject* stageObj = GamePlayManager::Instance().TheStage.Get();
  ASSERT_TRUE(stageObj && stageObj->activeInHierarchy());
  StagePlay* stage = stageObj->GetComponent<StagePlay>();
  ASSERT_NE(stage, nullptr);
  ASSERT_GE(stage->ViewerPoints.size(), 8u);

  // Every place the viewers walk to is reachable from where they come in.
  auto mesh = engine::Navigation::Mesh();
  ASSERT_TRUE(mesh);
  std::vector<engine::Transform*> targets{stage->PushPoint.Get(), stage->StepDown.Get()};
  for (auto& p : stage->ViewerPoints) targets.push_back(p.Get());
  for (engine::Transform* t : targets) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(mesh->FindPath(stage->StartPoint->position(), t->position()).status, engine::NavPathStatus::Complete)
        << t->gameObject().name();
  }

  // The show from its pad.
  fw::FormService* ui = GameEntry::UI();
  const std::string formAsset = AssetUtility::GetUIFormAsset(StagePlayForm::kFormName);
  const int before = Global::Instance().Cash();
  GoTo(stage->Pad()->transform().position());
  ASSERT_TRUE(RunUntil([&] { return stage->Running(); }, 3));
  EXPECT_TRUE(player->SpecialWorkState) << "on the stage";
  fw::UIForm* form = ui->GetUIForm(formAsset);
  ASSERT_NE(form, nullptr);
  auto* game = form->LogicAs<StagePlayForm>();
  ASSERT_NE(game, nullptr);
  EXPECT_GT(game->PerfectWidth(), 0);
  EXPECT_EQ(game->Status(), StagePlayStatus::SP_NONE);
  game->OnDancePress();  // before the start button: nothing
  game->OnStart();
  Run(1);
  game->OnDancePress();  // in the countdown: nothing
  EXPECT_EQ(game->Status(), StagePlayStatus::SP_NONE);
  ASSERT_TRUE(RunUntil([&] { return game->Status() == StagePlayStatus::SP_START; }, 3));
  int perfects = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunUntil([&] { return game->Status() == StagePlayStatus::SP_START; }, 3));
    game->SetCursor(game->Row()->TriggerPoint);
    game->OnDancePress();
    perfects += game->Status() == StagePlayStatus::SP_COMPELETED;
  }
  EXPECT_EQ(perfects, 3);
  EXPECT_EQ(game->EffectsMade(), 1);
  Run(1);
  EXPECT_EQ(Global::Instance().Cash() - before, 300) << "three perfect presses";

  ASSERT_TRUE(RunUntil([&] { return SpawnerManager::Instance().GetNpcsByType(kRoleViewer).size() >= 4; }, 10));
  ASSERT_TRUE(RunUntil([&] { return stage->Picked(); }, 15)) << "half time";
  EXPECT_EQ(stage->Payers().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return stage->Pad()->State() == TrrigerState::TS_COUNTDOWN; }, 25));
  EXPECT_FALSE(ui->GetUIForm(formAsset)) << "the close shuts the game";
  EXPECT_FALSE(player->SpecialWorkState);
  EXPECT_TRUE(stage->BandShown());
  Run(3.1f);
  EXPECT_FALSE(stage->BandShown()) << "3 s after the close";
  ASSERT_TRUE(RunUntil([&] { return stage->InFlight() == 0; }, 5));
  const std::int64_t pile = stage->TotalNum();
  EXPECT_GT(pile, 0) << "two viewers tipped";
  EXPECT_EQ(pile % stage->MoneyParValue(), 0);
  EXPECT_EQ(stage->ShownBundles(), pile / stage->MoneyParValue());
  ASSERT_TRUE(RunUntil([&] { return SpawnerManager::Instance().GetNpcsByType(kRoleViewer).empty(); }, 20))
      << "every viewer leaves";

  // The cash area pays the pile as stage income.
  const int cash = Global::Instance().Cash();
  stage->CashEnter();
  stage->CashStay(player->GetRoot()->position(), 0.02f);
  const std::int64_t bundles = pile / stage->MoneyParValue();
  const std::int64_t first = bundles % 12 == 0 ? 12 : bundles % 12;
  EXPECT_EQ(Global::Instance().Cash() - cash, first * stage->MoneyParValue());
  for (int i = 0; i < 40 && stage->TotalNum() > 0; ++i) stage->CashStay(player->GetRoot()->position(), 0.02f);
  EXPECT_EQ(stage->TotalNum(), 0);
  EXPECT_EQ(Global::Instance().Cash() - cash, pile);
  EXPECT_EQ(Global::Instance().GetIntCache(stage->StoreKey(), -1), 0) << "stored with the cash";

  // Stored piles wake to their layouts; a negative total reads 0.
  const int par = stage->MoneyParValue();
  struct Case { int bundles; int shown; cash_pile::Slot next; };
  for (const Case& c : {Case{0, 0, {0, 0, 0}}, Case{30, 30, {2, 1, 2}}, Case{300, 240, {20, 2, 3}}}) {
    Global::Instance().SetIntCache(stage->StoreKey(), c.bundles * par);
    stage->DeserilizeItem();
    EXPECT_EQ(stage->ShownBundles(), c.shown) << c.bundles;
    EXPECT_EQ(stage->NextSlot(), c.next) << c.bundles;
  }
  Global::Instance().SetIntCache(stage->StoreKey(), -5);
  stage->DeserilizeItem();
  EXPECT_EQ(stage->TotalNum(), 0);

  // Takes: 30 bundles go 6, 12, 12; 500 go 12 flights of 2 without touching the shown pile.
  Global::Instance().SetIntCache(stage->StoreKey(), 30 * par);
  stage->DeserilizeItem();
  for (int step : {6, 12, 12}) {
    const std::int64_t was = stage->TotalNum();
    stage->CashStay(player->GetRoot()->position(), 0.02f);
    EXPECT_EQ(was - stage->TotalNum(), step * par);
  }
  Global::Instance().SetIntCache(stage->StoreKey(), 500 * par);
  stage->DeserilizeItem();
  stage->CashStay(player->GetRoot()->position(), 0.02f);
  EXPECT_EQ(stage->TotalNum(), (500 - 24) * par);
  EXPECT_EQ(stage->ShownBundles(), 240);

  // Killed right after a take: the restart holds the cash and the rest of the pile as stored.
  const int cashNow = Global::Instance().Cash();
  const std::int64_t left = stage->TotalNum();
  Start(false);
  stage = GamePlayManager::Instance().TheStage->GetComponent<StagePlay>();
  EXPECT_EQ(Global::Instance().Cash(), cashNow);
  EXPECT_EQ(stage->TotalNum(), left);
  ExpectNoErrorButTheBucket(errors);
}


// The show on the frame clock: a viewer every 1.5 s up to the places, two payers at half time sent
// 1.5 s apart, the others sent away 0.2 s apart after the end, then the pad's cool-down at once and
// the band gone 3 s later. Overlapping throws hold the take until every bundle has landed. With
// one place or none the show closes as soon as nobody is left to send away.
TEST_F(SeasidePlays, StageShowKeepsItsClock) {
  autoplay::ErrorCount errors;
  OpenTheStage();
  StagePlay* stage = GamePlayManager::Instance().TheStage->GetComponent<StagePlay>();
  ASSERT_NE(stage, nullptr);
  const size_t places = stage->ViewerPoints.size();
  auto viewers = [] { return SpawnerManager::Instance().GetNpcsByType(kRoleViewer).size(); };
  auto runFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) app->Frame();
  };

  stage->GamePlayStart();
  runFor(1.4f);
  EXPECT_EQ(viewers(), 0u);
  runFor(0.2f);
  EXPECT_EQ(viewers(), 1u) << "the first at 1.5 s";
  runFor(1.5f);
  EXPECT_EQ(viewers(), 2u);
  runFor(1.5f * static_cast<float>(places - 2) + 0.4f);  // 12.5 s
  EXPECT_EQ(viewers(), places);
  runFor(2.4f);
  EXPECT_EQ(viewers(), places) << "no more than the places";
  ASSERT_FALSE(stage->Picked());
  runFor(0.2f);
  ASSERT_TRUE(stage->Picked()) << "half time";
  ASSERT_EQ(stage->Payers().size(), 2u);
  EXPECT_EQ(stage->Watching().size(), places - 2);
  runFor(1.5f);
  EXPECT_EQ(stage->Payers().size(), 1u) << "the first payer sent";
  runFor(1.5f);
  EXPECT_TRUE(stage->Payers().empty());

  // Two throws in the air at once, then a take: nothing leaves until both have landed.
  std::vector<Viewer*> watching;
  for (auto& npc : SpawnerManager::Instance().GetNpcsByType(kRoleViewer))
    if (auto* v = dynamic_cast<Viewer*>(npc->AsNpc()); v && !v->NeedPushMoney) watching.push_back(v);
  ASSERT_GE(watching.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return stage->InFlight() == 0; }, 5));
  const std::int64_t pile = stage->TotalNum();
  stage->PushMoney(*watching[0]);
  app->Frame();
  stage->PushMoney(*watching[1]);
  const int inAir = stage->InFlight();
  EXPECT_GT(inAir, 0);
  const int cash = Global::Instance().Cash();
  stage->CashStay(player->GetRoot()->position(), 0.02f);
  EXPECT_EQ(Global::Instance().Cash(), cash) << "the take waits";
  ASSERT_TRUE(RunUntil([&] { return stage->InFlight() == 0; }, 3));
  EXPECT_EQ(stage->ShownBundles(), stage->TotalNum() / stage->MoneyParValue());
  EXPECT_GT(stage->TotalNum(), pile);
  EXPECT_EQ(Global::Instance().GetIntCache(stage->StoreKey(), -1), stage->TotalNum()) << "stored after the throw";

  runFor(30 - 18.1f);
  EXPECT_FALSE(stage->Running()) << "the end at 30 s";
  const size_t left = stage->Watching().size();
  ASSERT_GT(left, 0u);
  float sending = 0;
  while (stage->Pad()->State() != TrrigerState::TS_COUNTDOWN && sending < 5) {
    app->Frame();
    sending += kDt;
  }
  EXPECT_NEAR(sending, 0.2f * static_cast<float>(left), 0.2f) << "one viewer sent away every 0.2 s";
  EXPECT_TRUE(stage->BandShown());
  runFor(2.8f);
  EXPECT_TRUE(stage->BandShown());
  runFor(0.3f);
  EXPECT_FALSE(stage->BandShown()) << "3 s after the close";

  // One place: the only viewer pays and the show closes at its end; no place: at once too.
  for (size_t keep : {1u, 0u}) {
    ASSERT_TRUE(RunUntil([&] { return viewers() == 0; }, 20));
    stage->ViewerPoints.resize(keep);
    stage->GamePlayStart();
    runFor(15.1f);
    EXPECT_EQ(stage->Payers().size(), keep) << keep;
    EXPECT_TRUE(stage->Watching().empty()) << keep;
    runFor(15.0f);
    EXPECT_EQ(stage->Pad()->State(), TrrigerState::TS_COUNTDOWN) << keep;
  }
  ExpectNoErrorButTheBucket(errors);
}


// A viewer told to leave or to tip while still walking to its place finishes that walk first; a
// leaver goes 1 s after it stands there, a tipper walks on to the pay point and tips first.
TEST_F(SeasidePlays, StageViewerFinishesItsWalkBeforeItLeavesOrTips) {
  autoplay::ErrorCount errors;
  OpenTheStage();
  StagePlay* stage = GamePlayManager::Instance().TheStage->GetComponent<StagePlay>();
  ASSERT_NE(stage, nullptr);
  auto spawn = [&](int place) {
    auto npc = SpawnerManager::Instance().AddViewer(stage->StartPoint.Get(), stage->ViewerPoints[place].Get());
    auto* v = npc ? dynamic_cast<Viewer*>(npc->AsNpc()) : nullptr;
    if (v) v->Stage = stage;
    return std::make_pair(npc, v);
  };
  auto flat = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };

  auto [leaverRecord, leaver] = spawn(0);
  auto [tipperRecord, tipper] = spawn(7);
  ASSERT_TRUE(leaver && tipper);
  const Vec3 place0 = stage->ViewerPoints[0]->position();
  const Vec3 place7 = stage->ViewerPoints[7]->position();
  app->Frame();
  leaver->State = Viewer::kLeave;
  tipper->State = Viewer::kTip;
  tipper->CurrentGoal()->destPoint = stage->PushPoint->position();
  ASSERT_TRUE(RunUntil([&] { return leaver->GetRoot() && flat(leaver->GetRoot()->position(), place0) < 0.3f; }, 15))
      << "the leaver reaches its place";
  EXPECT_EQ(leaverRecord->StateName(), WatchState::kName);
  Run(0.8f);
  EXPECT_EQ(leaverRecord->StateName(), WatchState::kName) << "waits 1 s there";
  ASSERT_TRUE(RunUntil([&] { return leaverRecord->StateName() == DisapperState::kName; }, 0.5f));

  bool sawPlace = false;
  const std::int64_t pile = stage->TotalNum();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (tipper->GetRoot() && flat(tipper->GetRoot()->position(), place7) < 0.3f) sawPlace = true;
        return tipper->State == Viewer::kLeave;
      },
      20));
  EXPECT_TRUE(sawPlace) << "the tipper stood at its place first";
  EXPECT_LT(flat(tipper->GetRoot()->position(), stage->PushPoint->position()), 0.4f);
  EXPECT_GT(stage->TotalNum(), pile) << "its tips are on the pile";
  ASSERT_TRUE(RunUntil([&] { return SpawnerManager::Instance().GetNpcsByType(kRoleViewer).empty(); }, 20));
  EXPECT_STREQ(ViewerDance(0), "Dancing");
  EXPECT_STREQ(ViewerDance(1), "Dancing02");
  ExpectNoErrorButTheBucket(errors);
}


// The timing game closed in its countdown: the player steps back onto the dance spot and after
// 0.5 s the game opens again, waiting for its start button (the old countdown died with the close).
// Without a show the spot does nothing. A scene left mid-show logs nothing.
TEST_F(SeasidePlays, StageDanceReopensAndASceneLeftMidShowIsQuiet) {
  autoplay::ErrorCount errors;
  OpenTheStage();
  StagePlay* stage = GamePlayManager::Instance().TheStage->GetComponent<StagePlay>();
  ASSERT_NE(stage, nullptr);
  fw::FormService* ui = GameEntry::UI();
  const std::string asset = AssetUtility::GetUIFormAsset(StagePlayForm::kFormName);
  auto game = [&]() -> StagePlayForm* {
    fw::UIForm* f = ui->GetUIForm(asset);
    return f ? f->LogicAs<StagePlayForm>() : nullptr;
  };

  stage->DanceStay(1);
  EXPECT_EQ(game(), nullptr) << "no show, no dance";
  stage->GamePlayStart();
  app->Frame();
  ASSERT_NE(game(), nullptr);
  game()->OnStart();
  Run(1);
  game()->OnCloseClick();
  Run(0.5f);
  ASSERT_EQ(game(), nullptr);
  EXPECT_FALSE(player->SpecialWorkState);
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  stage->DanceStay(0.3f);
  EXPECT_EQ(game(), nullptr);
  stage->DanceStay(0.3f);
  ASSERT_NE(game(), nullptr) << "0.5 s on the spot";
  EXPECT_TRUE(player->SpecialWorkState);
  Run(4);
  ASSERT_NE(game(), nullptr);
  EXPECT_EQ(game()->Status(), StagePlayStatus::SP_NONE) << "the closed countdown does not start the cursor";
  EXPECT_FALSE(game()->Started());

  Run(10);  // viewers on their way and dancing
  SwitchTo(1);
  Run(2);
  ExpectNoErrorButTheBucket(errors);
}

}  // namespace
}  // namespace game
