#include <gtest/gtest.h>

#include "game/activities/pad_play_fixture.h"
#include "game/activities/sunbathing.h"

using namespace game;

namespace {

struct SunbathingTest : game::testing::PadPlayTest {
  Sunbathing* Make() {
    return MakePlay<Sunbathing>("SunBath", TrrigerType::SummerPlay, {"liedownpoint", "liePoint", "ZzzPoint"});
  }
  // From the pad's use to the start of the fast phase: the 0.5 s walk and the 1 s wait.
  void FallAsleep(Sunbathing& s) {
    s.EnterGameStart();
    for (int i = 0; i < 200 && !s.InFastPhase(); ++i) Step(0.05f);
    ASSERT_TRUE(s.InFastPhase());
  }
};

TEST_F(SunbathingTest, TenRealSecondsAtThreeRunAboutThirtySecondsOfGameTimeThenTheSpeedEasesBack) {
  Sunbathing* s = Make();
  EXPECT_TRUE(GamePlayManager::Instance().IsPlaying() == false);
  FallAsleep(*s);
  EXPECT_TRUE(GamePlayManager::Instance().IsPlaying());
  const double start = gameTime;
  while (s->InFastPhase()) Step(0.05f);
  const double slept = gameTime - start;
  EXPECT_NEAR(s->CurrentSleepTimer, 10, 0.06);
  EXPECT_GT(slept, 27.5);  // the first second eases up from 1
  EXPECT_LT(slept, 30.5);
  RunReal(1.1f);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(popUps.empty());  // one more second of game time first
  RunReal(1.1f);
  ASSERT_EQ(popUps.size(), 1u);
  EXPECT_EQ(popUps[0].Gold, 100);  // no unlock bought in the scene
  EXPECT_EQ(popUps[0].Type, CostType::CT_SUNBATH);
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  EXPECT_EQ(PadOf(*s)->State(), TrrigerState::TS_COUNTDOWNSHOW);
}

TEST_F(SunbathingTest, ASkipEndsTheSleepOnceEvenInTheFrameItsTimeRunsOut) {
  for (bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd);
    popUps.clear();
    Sunbathing* s = Make();
    FallAsleep(*s);
    if (atTheEnd) s->Tick(s->SleepTime());  // the time runs out...
    s->EnterGameOver(true);                 // ...and the skip comes in the same frame
    s->EnterGameOver(true);
    EXPECT_FALSE(s->InFastPhase());
    RunReal(5);
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0].Gold, 100);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
    s->EnterGameOver(true);  // outside the fast phase a skip does nothing
    RunReal(3);
    EXPECT_EQ(popUps.size(), 1u);
    s->gameObject().SetActive(false);
  }
}

TEST_F(SunbathingTest, LeavingTheSceneMidSleepUndoesItAndNothingOfItRunsLater) {
  Sunbathing* s = Make();
  FallAsleep(*s);
  RunReal(3);
  EXPECT_GT(engine::Time::timeScale(), 2.9);
  s->gameObject().SetActive(false);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  RunReal(15);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(popUps.empty());
}

}  // namespace
