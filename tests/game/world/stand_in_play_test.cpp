#include <gtest/gtest.h>

#include <map>

#include "engine/physics/collider.h"
#include "game/world/stand_in_play.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/trriger_behaiver.h"

using namespace game;

namespace {

struct StandInTest : game::testing::HeadlessFrame {
  std::map<int, TBSpecialPlay> rows;
  TBStageBase stage;

  void SetUp() override {
    HeadlessFrame::SetUp();
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();  // nothing left from an application run before
    for (int id : {4, 5, 6}) {
      TBSpecialPlay r;
      // Only row 6 has no PointCoolDown; the test expects its pad to come back shown, and that of
      // row 4, with 100, to stay hidden.
      r.Id = id, r.CoolingTime = 30, r.PointCoolDown = id == 6 ? 0 : 100, r.Duration = 20;
      rows[id] = r;
    }
    stage.Id = 2, stage.SpecialPlay = "4|5|6";
    auto& links = GamePlayLinks::Current();
    // Both links hand out pointers into this fixture, so TearDown resets them before it goes. An
    // id without a row throws from at().
    links.specialPlayRow = [this](int id) -> const TBSpecialPlay* { return &rows.at(id); };
    links.stageRow = [this](int) { return &stage; };
    GamePlayManager::Instance().Init(2);
    DayAndNightController::Instance().IsDay = true;
  }
  void TearDown() override {
    for (auto& go : made)
      if (go) engine::DestroyImmediate(go.Get());
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();
    HeadlessFrame::TearDown();
  }
  std::vector<engine::Handle<engine::GameObject>> made;

  // A play object ("Stage", "SunBath") with its stand-in and its pad child "VideoTrriger".
  std::pair<StandInPlay*, TrrigerBehaiver*> MakePlay(int playId, TrrigerType type) {
    auto* play = engine::GameObject::Create("Play");
    play->SetActive(false);
    auto* padGo = engine::GameObject::Create("VideoTrriger", &play->transform());
    engine::GameObject::Create("Root", &padGo->transform());
    padGo->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* pad = padGo->AddComponent<TrrigerBehaiver>();
    pad->TrrigerType = type;
    auto* standIn = play->AddComponent<StandInPlay>();
    standIn->PlayId = playId;
    play->SetActive(true);
    made.push_back(play);
    return {standIn, pad};
  }
};

TEST_F(StandInTest, UseHidesThePadAndAfterTheRowsDurationHandsItBackAsItsPlayWould) {
  struct Case {
    int playId;
    TrrigerType type;
    TrrigerState after;
    bool shownAfter;
  };
  for (Case c : {Case{6, TrrigerType::SingerPlay, TrrigerState::TS_COUNTDOWN, true},
                 Case{4, TrrigerType::SummerPlay, TrrigerState::TS_COUNTDOWNSHOW, false}}) {
    SCOPED_TRACE(c.playId);
    auto [standIn, pad] = MakePlay(c.playId, c.type);
    pad->PlayerEnter();
    // 80 steps of 0.02 are 1.6 seconds of standing, enough to start the play.
    for (int i = 0; i < 80; ++i) pad->PlayerStay(0.02f, false);
    EXPECT_TRUE(standIn->Running());
    EXPECT_EQ(pad->State(), TrrigerState::TS_Work);
    EXPECT_FALSE(pad->RootShown());
    // 199 steps of 0.1 reach 19.9 seconds, just short of the row's 20; the next 0.2 passes it.
    for (int i = 0; i < 199; ++i) standIn->Tick(0.1f);
    EXPECT_TRUE(standIn->Running());
    standIn->Tick(0.2f);
    EXPECT_FALSE(standIn->Running());
    EXPECT_EQ(pad->State(), c.after);
    EXPECT_EQ(pad->RootShown(), c.shownAfter);
  }
}

}  // namespace
