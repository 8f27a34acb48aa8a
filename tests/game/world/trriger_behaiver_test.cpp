/*
 * Drives special-play pads without a real scene, player or ad service, and checks when a play may
 * start and what survives a restart. The fixture answers the game's row lookups from its own data,
 * builds each pad by hand and feeds it time through direct calls. Contact time and countdown time
 * are separate: one goes in as player visits, the other as ticks. Results are read from the pad's
 * accessors, from the start counter and from the JSON record in the store. A restart is played by
 * destroying a pad and making another of the same type, which picks up that record.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/trriger_behaiver.h"

using namespace game;

namespace {

// Seconds of contact handed over per PlayerStay call, so a 1.6 s stand is about 80 calls.
constexpr float kStep = 0.02f;

// A special-play pad with the children the scene gives it, in scene 2, with the shipped rows:
// stage 30 s cool-down; sunbathing 180 s pause and 30 s cool-down; fireworks 240 s and 30 s.
struct PadTest : game::testing::HeadlessFrame {
  std::map<int, TBSpecialPlay> rows;
  TBStageBase stage;
  int started = 0;
  // Ad callbacks are kept here unanswered, so a test chooses when the answer arrives and what it
  // says. Entry i belongs to entry i of videoPlacements.
  std::vector<TrrigerBehaiver::RewardCallback> videoAnswers;
  std::vector<ADType> videoPlacements;
  // Handles, not raw pointers, because many tests destroy their pads themselves; TearDown skips
  // those whose handle gives null.
  std::vector<engine::Handle<engine::GameObject>> made;

  void SetUp() override {
    HeadlessFrame::SetUp();
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();  // nothing left from an application run before
    // Each entry is id, cool-down, pause. Only row 6 has no pause, which is why the singer's
    // hidden pause is stored as 0.0 while the other two store 180.0 and 240.0.
    for (auto [id, cool, pause] : std::vector<std::tuple<int, float, float>>{{6, 30, 0}, {4, 30, 180}, {5, 30, 240}}) {
      TBSpecialPlay r;
      r.Id = id, r.CoolingTime = cool, r.PointCoolDown = pause, r.Duration = 20;
      rows[id] = r;
    }
    stage.Id = 2, stage.SpecialPlay = "4|5|6";
    auto& links = GamePlayLinks::Current();
    // This lambda and the stage one capture the fixture and return pointers into its members, so
    // TearDown has to reset the links before the fixture goes away.
    links.specialPlayRow = [this](int id) -> const TBSpecialPlay* {
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : &it->second;
    };
    links.stageRow = [this](int) { return &stage; };
    GamePlayManager::Instance().Init(2);
    DayAndNightController::Instance().IsDay = true;
  }
  void TearDown() override {
    // The pads store as they go: before the profile's store closes.
    for (auto& pad : made)
      if (engine::GameObject* go = pad.Get()) engine::DestroyImmediate(go);
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();
    HeadlessFrame::TearDown();
  }

  TrrigerBehaiver* MakePad(TrrigerType type) {
    auto* go = engine::GameObject::Create("VideoTrriger");
    // The object stays inactive while it is assembled, so the pad is first activated with its
    // children, collider, type and callbacks all in place.
    go->SetActive(false);
    auto* root = engine::GameObject::Create("Root", &go->transform());
    auto* canvas = engine::GameObject::Create("TipsCanvas", &root->transform());
    auto* normal = engine::GameObject::Create("Normal", &canvas->transform());
    engine::GameObject::Create("ProgressImage", &normal->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("NotEnoughImage", &normal->transform());
    auto* icon = engine::GameObject::Create("Icon", &normal->transform());
    icon->AddComponent<engine::Image>();
    engine::GameObject::Create("VideoIcon", &icon->transform());
    engine::GameObject::Create("Free", &icon->transform());
    engine::GameObject::Create("CDText", &normal->transform())->AddComponent<engine::Text>();
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* pad = go->AddComponent<TrrigerBehaiver>();
    pad->TrrigerType = type;
    pad->TrrigerSuccessAction = [this] { ++started; };
    pad->showRewardedAd = [this](const std::string&, ADType placement, TrrigerBehaiver::RewardCallback cb) {
      videoPlacements.push_back(placement);
      videoAnswers.push_back(std::move(cb));
    };
    go->SetActive(true);
    made.push_back(go);
    return pad;
  }

  // One visit that is left open: PlayerExit is not called, so the player still counts as inside
  // afterwards. The small margin in the loop keeps float rounding from adding an extra step.
  void Stand(TrrigerBehaiver& pad, float seconds) {
    pad.PlayerEnter();
    for (float t = 0; t < seconds - 1e-4f; t += kStep) pad.PlayerStay(kStep, false);
  }
  // Time is rounded up to whole 0.1 s ticks: 1.05 s becomes 11 ticks, 1.1 s in all. The odd 0.05
  // in the callers thus carries the pad just past a whole second.
  void Run(TrrigerBehaiver& pad, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) pad.Tick(0.1f);
  }
  std::string Written(TrrigerType type) { return Store().GetString(TrrigerKey(2, type), ""); }
  // Has to come before MakePad, since a pad takes its state from the record when it is set up.
  void StoreRecord(TrrigerType type, const std::string& json) { Store().SetString(TrrigerKey(2, type), json); }
};

TEST_F(PadTest, FreePadStartsItsPlayOnlyAfterMoreThanItsStandTime) {
  struct Case {
    float stand;
    int starts;
    TrrigerState after;
  };
  for (Case c : {Case{1.4f, 0, TrrigerState::TS_FREE}, Case{1.6f, 1, TrrigerState::TS_Work}}) {
    SCOPED_TRACE(c.stand);
    started = 0;
    // The pad of the first case may have left a record; without this the second case could start
    // restored instead of free.
    Store().DeleteAll();
    TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
    EXPECT_TRUE(pad->FreeIconShown());
    EXPECT_FALSE(pad->VideoIconShown());
    // In the first case the visits last 1.4 s and 0.2 s. Their sum, 1.6 s, is enough to start a
    // play in a single visit, so a count of 0 shows that the time is not carried over.
    Stand(*pad, c.stand);
    pad->PlayerExit();
    Stand(*pad, 0.2f);  // a short second visit adds nothing to the first
    EXPECT_EQ(started, c.starts);
    EXPECT_EQ(pad->State(), c.after);
    engine::DestroyImmediate(&pad->gameObject());
  }
}

TEST_F(PadTest, BackgroundMidPlayWritesTheHiddenPauseAndKeepsThePadHidden) {
  struct Case {
    TrrigerType type;
    const char* written;
  };
  // State 5 is TS_COUNTDOWNSHOW, the hidden pause, although the live pad is still in TS_Work. A
  // process that never comes back therefore restarts in the pause and not in the middle of a play.
  for (Case c : {Case{TrrigerType::SingerPlay, R"({"Type":0,"State":5,"Count":0,"OfflineTimer":0.0})"},
                 Case{TrrigerType::SummerPlay, R"({"Type":1,"State":5,"Count":0,"OfflineTimer":180.0})"}}) {
    TrrigerBehaiver* pad = MakePad(c.type);
    Stand(*pad, 1.6f);
    pad->SetRootShow(false);  // the play hides its pad
    pad->OnApplicationPause(true);
    EXPECT_EQ(Written(c.type), c.written);
    EXPECT_EQ(pad->State(), TrrigerState::TS_Work) << "only the written copy changes";
    EXPECT_FALSE(pad->RootShown());
    EXPECT_FALSE(pad->ColliderOn());
    engine::DestroyImmediate(&pad->gameObject());
    // Restored, the pad runs the full pause hidden, then shows its cool-down.
    TrrigerBehaiver* again = MakePad(c.type);
    EXPECT_EQ(again->State(), TrrigerState::TS_COUNTDOWNSHOW);
    EXPECT_FALSE(again->RootShown());
    // The 180.05 s become about 180.1 s of ticks, which ends the pause but is too little of the 30
    // s cool-down to change the text from 00:30.
    Run(*again, c.type == TrrigerType::SummerPlay ? 180.05f : 1.05f);
    EXPECT_EQ(again->State(), TrrigerState::TS_COUNTDOWN);
    EXPECT_TRUE(again->RootShown());
    EXPECT_EQ(again->CountdownText(), "00:30");
    engine::DestroyImmediate(&again->gameObject());
  }
}

TEST_F(PadTest, CoolDownStoredInTheBackgroundDoesNotShortenALaterOne) {
  TrrigerBehaiver* pad = MakePad(TrrigerType::SummerPlay);
  pad->SetState(TrrigerState::TS_COUNTDOWN);
  Run(*pad, 10.05f);
  pad->OnApplicationPause(true);
  EXPECT_EQ(Written(TrrigerType::SummerPlay), R"({"Type":1,"State":4,"Count":0,"OfflineTimer":20.0})");
  // Together with the first run this passes the 30 s cool-down. Reaching the video state rewrites
  // the record with a timer of 0.0, so the stored 20 s are gone.
  Run(*pad, 20.05f);
  ASSERT_EQ(pad->State(), TrrigerState::TS_VIDEO);
  EXPECT_EQ(Written(TrrigerType::SummerPlay), R"({"Type":1,"State":2,"Count":0,"OfflineTimer":0.0})");
  Stand(*pad, 1.6f);
  ASSERT_EQ(videoAnswers.size(), 1u);
  EXPECT_EQ(videoPlacements[0], ADType::SummerPlay);
  videoAnswers[0]("AdSuccess");
  EXPECT_EQ(started, 1);
  pad->SetState(TrrigerState::TS_COUNTDOWNSHOW);  // the play ends
  EXPECT_FLOAT_EQ(pad->TimeLeft(), 180) << "the full pause, not the 20 s stored before";
}

TEST_F(PadTest, StoredCountdownShowsItsTimeLeftAfterARestart) {
  // State 4 is TS_COUNTDOWN, which unlike the hidden pause is shown on a visible pad.
  StoreRecord(TrrigerType::SingerPlay, R"({"Type":0,"State":4,"Count":0,"OfflineTimer":37.0})");
  TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
  EXPECT_EQ(pad->CountdownText(), "00:37");
  EXPECT_TRUE(pad->CountdownShown());
  EXPECT_TRUE(pad->RootShown());
  EXPECT_FALSE(pad->CanTrriger());
  Run(*pad, 1.05f);
  EXPECT_EQ(pad->CountdownText(), "00:36");
  // The two runs tick about 37.2 s, just over the stored 37. The pad then offers a video, not
  // another free use.
  Run(*pad, 36.05f);
  EXPECT_EQ(pad->State(), TrrigerState::TS_VIDEO);
  EXPECT_TRUE(pad->VideoIconShown());
}

TEST_F(PadTest, DayAndNightShowSunbathingByDayAndFireworksByNightWhateverTheirState) {
  // Night is set before either pad exists, so both are set up under it.
  DayAndNightController::Instance().IsDay = false;
  TrrigerBehaiver* sun = MakePad(TrrigerType::SummerPlay);
  // The fireworks pad is restored with 100 s of its pause left, which hides it even though night
  // is its time.
  StoreRecord(TrrigerType::FirePlay, R"({"Type":2,"State":5,"Count":0,"OfflineTimer":100.0})");
  TrrigerBehaiver* fire = MakePad(TrrigerType::FirePlay);
  EXPECT_FALSE(sun->RootShown());
  EXPECT_FALSE(sun->ColliderOn());
  EXPECT_FALSE(sun->CanPlay()) << "free, but hidden at night";
  EXPECT_FALSE(fire->RootShown()) << "its hidden pause";

  // The event carries no data, so the controller must hold the new time of day before it is fired.
  auto fireSwitch = [&](bool day) {
    DayAndNightController::Instance().IsDay = day;
    EventExtension::FireNow(events, CustomEventType::DayAndNightSwitch, nullptr);
  };
  // It is night already; only the event is new, and that alone brings the pad up.
  fireSwitch(false);
  EXPECT_TRUE(fire->RootShown()) << "a switch shows the pad whatever its state";
  EXPECT_FALSE(fire->CanTrriger());
  fireSwitch(true);
  EXPECT_TRUE(sun->RootShown());
  EXPECT_TRUE(sun->ColliderOn());
  EXPECT_TRUE(sun->CanPlay());
  EXPECT_FALSE(fire->RootShown());
}

TEST_F(PadTest, HidingThePadUnderThePlayerEndsTheVisit) {
  engine::LogCapture log;
  TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
  Stand(*pad, 1.0f);
  ASSERT_TRUE(pad->PlayerIn());
  pad->SetRootShow(false);
  EXPECT_FALSE(pad->PlayerIn());
  EXPECT_FLOAT_EQ(pad->ProgressFill(), 0);
  pad->SetRootShow(true);
  // 100 steps of 0.02 s are 2 s, longer than the 1.6 s that start a play elsewhere, yet nothing
  // counts without PlayerEnter.
  for (int i = 0; i < 100; ++i) pad->PlayerStay(kStep, false);
  EXPECT_EQ(started, 0) << "standing on counts again only after a fresh entry";
}

TEST_F(PadTest, KillAfterAFreeUseGivesNoSecondFreeUse) {
  TrrigerBehaiver* pad = MakePad(TrrigerType::FirePlay);
  // The pad was made by day and no switch event is fired here, so it is shown by hand on the next
  // line.
  DayAndNightController::Instance().IsDay = false;
  pad->SetRootShow(true);
  Stand(*pad, 1.6f);
  ASSERT_EQ(started, 1);
  // Killed here: no disable, no background; what is in the store is all a restart has.
  EXPECT_EQ(Written(TrrigerType::FirePlay), R"({"Type":2,"State":5,"Count":0,"OfflineTimer":240.0})");
  // The record is checked before this destroy, so whatever the pad may store on its way out cannot
  // make the check pass.
  auto* killed = &pad->gameObject();
  engine::DestroyImmediate(killed);
  TrrigerBehaiver* restarted = MakePad(TrrigerType::FirePlay);
  EXPECT_FALSE(restarted->CanTrriger());
  Stand(*restarted, 1.6f);
  EXPECT_EQ(started, 1);
}

TEST_F(PadTest, BadStoredRecordIsLoggedAndReplacedByTheDefault) {
  // Covers text that is not JSON, JSON that is not an object, states 0, 3 and 9, and timers that
  // are negative, a string or too large for a double.
  for (const char* bad : {"not a record", "[1,2]", R"({"Type":0,"State":3,"Count":0,"OfflineTimer":0.0})",
                          R"({"Type":0,"State":0})", R"({"Type":0,"State":9})",
                          R"({"Type":0,"State":4,"OfflineTimer":-5.0})", R"({"Type":0,"State":4,"OfflineTimer":"x"})",
                          R"({"Type":0,"State":4,"OfflineTimer":1e999})"}) {
    SCOPED_TRACE(bad);
    // A new capture for each record, so a line logged for an earlier one cannot satisfy the check
    // below.
    engine::LogCapture log;
    StoreRecord(TrrigerType::SingerPlay, bad);
    TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
    EXPECT_EQ(pad->State(), TrrigerState::TS_FREE);
    EXPECT_TRUE(pad->FreeIconShown());
    EXPECT_TRUE(pad->RootShown());
    EXPECT_FALSE(log.Lines().empty()) << "a bad record is logged";
    engine::DestroyImmediate(&pad->gameObject());
  }
}

TEST_F(PadTest, NoStandTimeActsOnEntry) {
  TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
  // Changed after the pad is active, so the value has to be read at entry. No PlayerStay follows:
  // the entry alone starts the play.
  pad->TrrigerInterval = 0;
  pad->PlayerEnter();
  EXPECT_EQ(started, 1);
}

TEST_F(PadTest, VideoAnswersStartThePlayOnlyOnSuccessAndOnlyForALivePadStillWaiting) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    bool leaveFirst;
    bool changeState;
    bool removePad;
    int starts;
    // Defaults to false, so only the last row has to give a seventh value.
    bool switchOff = false;  // the street is left while the video plays
  };
  const Case cases[] = {
      {"success", {"AdSuccess"}, false, false, false, 1},
      {"failure", {"AdFail"}, false, false, false, 0},
      {"shown and clicked only", {"AdShow", "AdClick"}, false, false, false, 0},
      {"no answer, then leaving", {}, true, false, false, 0},
      {"late success after leaving", {"AdSuccess"}, true, false, false, 1},
      {"success after the pad left the video state", {"AdSuccess"}, false, true, false, 0},
      {"success after the pad was removed", {"AdSuccess"}, false, false, true, 0},
      {"success after the pad was switched off", {"AdSuccess"}, false, false, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    started = 0;
    // Dropping the previous case's callbacks makes index 0 the request of this case's pad.
    videoAnswers.clear();
    StoreRecord(TrrigerType::SingerPlay, R"({"Type":0,"State":2,"Count":0,"OfflineTimer":0.0})");
    TrrigerBehaiver* pad = MakePad(TrrigerType::SingerPlay);
    Stand(*pad, 1.6f);
    ASSERT_EQ(videoAnswers.size(), 1u);
    EXPECT_EQ(started, 0) << "nothing before the answer";
    if (c.leaveFirst) pad->PlayerExit();
    if (c.changeState) pad->SetState(TrrigerState::TS_COUNTDOWN);
    // The callback in videoAnswers outlives the pad, so a late answer must find out that its pad
    // is gone.
    if (c.removePad) engine::DestroyImmediate(&pad->gameObject());
    if (c.switchOff) pad->gameObject().SetActive(false);
    for (const std::string& a : c.answers) videoAnswers[0](a);
    EXPECT_EQ(started, c.starts);
    // After a removal the pointer dangles and must not be read. For the others, an answer that
    // starts nothing leaves the state as it was, which for the switched-off pad is still TS_VIDEO.
    if (!c.removePad) {
      EXPECT_EQ(pad->State(), c.starts ? TrrigerState::TS_Work
                                       : (c.changeState ? TrrigerState::TS_COUNTDOWN : TrrigerState::TS_VIDEO));
      engine::DestroyImmediate(&pad->gameObject());
    }
  }
}

}  // namespace
