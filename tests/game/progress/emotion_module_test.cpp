/*
 * Runs the customer mood logic of EmotionModule against a fake seat, a hand-set clock and scripted
 * random draws. The module is a singleton, so SetUp points its hooks at the current fixture and
 * each test calls Init before adding seats. A pass then draws a wait, passes over seats that have
 * not waited longer than it, and turns a mood draw into anger, boredom or nothing. Results are
 * read from the module's counters and from the list that ShowHook fills.
 */
#include "game/progress/emotion_module.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/progress/global.h"
#include "profile_test_support.h"

namespace game {
namespace {

struct Seat : IEmotionSeat {
  bool flying = false, eating = false, cookingMine = false;
  int cookType = 0;
  bool IsItemFlying() const override { return flying; }
  bool IsEating() const override { return eating; }
  bool CheckCookingIsMine() const override { return cookingMine; }
  int KitchenCookType() const override { return cookType; }
};

struct EmotionTest : ::testing::Test {
  engine::Engine engine;
  testing_support::ProfileOnDisk disk;
  double now = 0;
  std::deque<int> draws;  // handed out in order; the wait is drawn first in each pass
  std::map<int, std::string> consts = {{28, "30|30|40"}, {29, "10|20"}};
  std::vector<EmotionInfo> shown;

  void SetUp() override {
    shown.clear();
    EmotionModule& m = EmotionModule::Instance();
    m.Now = [this] { return now; };
    // Serves the scripted draws; once they run out the lowest allowed value is given, so a pass
    // that draws more than the script holds still has a fixed result.
    m.RandomRange = [this](int min, int) {
      if (draws.empty()) return min;
      int v = draws.front();
      draws.pop_front();
      return v;
    };
    m.ConstValue = [this](int id) { return consts.count(id) ? consts[id] : std::string(); };
    m.ShowHook = [this](const EmotionInfo& i) { shown.push_back(i); };
  }
  // One roll pass at game time t with the wait w and the mood draw r.
  void Pass(double t, int w, int r) {
    now = t;
    draws = {w, r};
    EmotionModule::Instance().Update(1.0f, 1.0f);
  }
  EmotionState Mood(int sid) { return EmotionModule::Instance().GetEmotion(sid)->Emotion; }
};

TEST_F(EmotionTest, RollsByRateWithCookingTurningAngerIntoBoredom) {
  struct Case {
    int r;
    bool cookingMine;
    EmotionState want;
  };
  // The rates 30|30|40 add up along the draw: 0 to 30 is anger, 31 to 60 boredom, and above that
  // no mood. While the player's own cooking is on, the anger range gives boredom instead.
  for (Case c : {Case{0, false, ES_ANGRY}, Case{30, false, ES_ANGRY}, Case{31, false, ES_BORING},
                 Case{60, false, ES_BORING}, Case{61, false, ES_NONE}, Case{99, false, ES_NONE},
                 Case{0, true, ES_BORING}, Case{30, true, ES_BORING}}) {
    SCOPED_TRACE(c.r);
    // Set up afresh for each case: shown must start empty, and the mood and counts of the case
    // before must be gone, since anger would otherwise stay.
    SetUp();
    EmotionModule& m = EmotionModule::Instance();
    m.Init();
    Seat seat;
    seat.cookingMine = c.cookingMine;
    now = 0;
    m.AddEmotion(1, &seat);
    Pass(15, 12, c.r);
    EXPECT_EQ(Mood(1), c.want);
    EXPECT_EQ(m.AngryNum, c.want == ES_ANGRY ? 1 : 0);
    EXPECT_EQ(m.BoringNum, c.want == ES_BORING ? 1 : 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Emotion, c.want);
  }
}

TEST_F(EmotionTest, WaitBoundaryAndSkippedSeats) {
  EmotionModule& m = EmotionModule::Instance();
  m.Init();
  Seat plain, bigFish, flying, eating;
  bigFish.cookType = EmotionModule::kCutCookType;
  flying.flying = true;
  eating.eating = true;
  now = 0;
  m.AddEmotion(1, &plain);
  m.AddEmotion(2, &bigFish);
  m.AddEmotion(3, &flying);
  m.AddEmotion(4, &eating);
  m.AddEmotion(1, &plain);  // a second add is ignored and not counted
  EXPECT_EQ(m.TotalCustomers, 4);
  EXPECT_TRUE(m.GetEmotion(2)->InBigFishTable);

  Pass(12, 12, 0);
  EXPECT_EQ(Mood(1), ES_NONE) << "exactly w seconds is not enough";
  EXPECT_TRUE(shown.empty());
  Pass(12.5, 12, 0);
  EXPECT_EQ(Mood(1), ES_ANGRY);
  EXPECT_EQ(Mood(2), ES_NONE) << "cutting-kitchen tables get no rolled moods";
  EXPECT_EQ(Mood(3), ES_NONE);
  EXPECT_EQ(Mood(4), ES_NONE);
  EXPECT_FLOAT_EQ(m.GetEmotion(1)->LastTime, 12.5f);

  // By now 27.5 s have passed since the last change, and a draw of 40 would mean boredom, yet the
  // seat stays angry and is not counted twice.
  Pass(40, 10, 40);
  EXPECT_EQ(Mood(1), ES_ANGRY) << "anger is final";
  EXPECT_EQ(m.AngryNum, 1);
}

TEST_F(EmotionTest, PassesRunOncePerSecondOfGameTime) {
  EmotionModule& m = EmotionModule::Instance();
  m.Init();
  Seat seat;
  m.AddEmotion(1, &seat);
  now = 100;
  draws = {10, 0};
  // Half a second only adds to the elapsed time; the second half completes it. The seat, added at
  // 0, has by then waited 100 s against a wait of 10.
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(Mood(1), ES_NONE);
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(Mood(1), ES_ANGRY);
}

TEST_F(EmotionTest, ChangesCountEveryHandInAndIgnoreUnknownSids) {
  EmotionModule& m = EmotionModule::Instance();
  m.Init();
  Seat seat;
  m.AddEmotion(5, &seat);
  EmotionInfo info = *m.GetEmotion(5);
  info.Emotion = ES_HAPPY;
  m.ChangeEmotion(5, info);
  m.ChangeEmotion(5, info);
  info.Emotion = ES_DELICIOUS;
  m.ChangeEmotion(5, info);
  // Sid 6 was never added. The three shown entries and two good comments below all come from sid
  // 5.
  m.ChangeEmotion(6, info);
  m.RemoveEmotion(6);
  EXPECT_EQ(m.GoodComments, 2);
  EXPECT_EQ(shown.size(), 3u);
  m.RemoveEmotion(5);
  EXPECT_EQ(m.GetEmotion(5), nullptr);
}

TEST_F(EmotionTest, CountersArePerSceneAcrossExitAndReentry) {
  EmotionModule& m = EmotionModule::Instance();
  Global::Instance().SetCurrentSceneId(1);
  m.Init();
  Seat seat;
  m.AddEmotion(1, &seat);
  EmotionInfo info = *m.GetEmotion(1);
  info.Emotion = ES_HAPPY;
  m.ChangeEmotion(1, info);
  m.Shut();
  EXPECT_EQ(m.GetEmotion(1), nullptr);
  EXPECT_EQ(Global::Instance().GetIntCache("Pelmora.GoodComments1", 0), 1);
  EXPECT_EQ(Global::Instance().GetIntCache("Pelmora.TotalCustomers1", 0), 1);

  Global::Instance().SetCurrentSceneId(2);
  m.Init();
  EXPECT_EQ(m.GoodComments, 0);
  EXPECT_EQ(m.TotalCustomers, 0);
  // Shut stores the counters under the current scene's id, so these four stay with scene 2 and
  // scene 1 still reads 0 on return.
  m.AngryNum = 4;
  m.Shut();

  Global::Instance().SetCurrentSceneId(1);
  m.Init();
  EXPECT_EQ(m.GoodComments, 1);
  EXPECT_EQ(m.TotalCustomers, 1);
  EXPECT_EQ(m.AngryNum, 0);
}

TEST_F(EmotionTest, MissingOrMalformedConstantsUseDefaults) {
  // One bad field discards the whole constant: 30|x|40 gives the default 10 for anger, not its
  // readable 30.
  for (auto [rates, waits] : {std::pair<std::string, std::string>{"", ""}, {"30|x|40", "10"}, {"5", "a|b"}}) {
    SCOPED_TRACE(rates + " / " + waits);
    consts = {{28, rates}, {29, waits}};
    engine::LogCapture log;
    EmotionModule& m = EmotionModule::Instance();
    m.Init();
    EXPECT_TRUE(log.Contains("Const 28"));
    EXPECT_TRUE(log.Contains("Const 29"));
    EXPECT_EQ(m.MinTime(), 10);
    EXPECT_EQ(m.MaxTime(), 20);
    EXPECT_EQ(m.AngryRate(), 10);
    EXPECT_EQ(m.BoringRate(), 30);
  }
}

}  // namespace
}  // namespace game
