/*
 * Checks the fireworks play from its launch, through the timed buff that raises the food
 * multiplier, to the pop-up that pays the bonus. Tests launch it, move the buff on with one Tick
 * per second, and read the results from the shared revenue module, the list of pop-ups and the
 * cached time and bonus. Those cached values carry a buff over from one Fireworks object to the
 * next, so several tests make a second object, or write the cache first, to play out a return to
 * the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/transform.h"
#include "game/activities/fireworks.h"
#include "game/activities/pad_play_fixture.h"
#include "game/world/camera_manager.h"
#include "kit/camera/virtual_camera.h"

using namespace game;

namespace {

struct FireworksTest : game::testing::PadPlayTest {
  Fireworks* Make() {
    return MakePlay<Fireworks>("Firework", TrrigerType::FirePlay,
                               {"Firework", "TargetPoint", "Firework_Effect", "FireworkEffect_Group"});
  }
  // Whole seconds of buff clock at one frame a second.
  void Seconds(Fireworks& f, int n) {
    for (int i = 0; i < n; ++i) f.Tick(1);
  }
  // Picks the flags of the FireWork events out of the log, in the order they were heard.
  std::vector<std::vector<bool>> FireWorkEvents() {
    std::vector<std::vector<bool>> out;
    for (auto& [type, flags] : eventLog.seen)
      if (type == CustomEventType::FireWork) out.push_back(flags);
    return out;
  }
  // Events wait in a queue until an Update, so a test calls this before it reads or clears the
  // log.
  void Deliver() { events->Update(0, 0); }
  // The launch, to the buff's start (no camera rig: each blend step runs at once).
  void Launch(Fireworks& f) {
    f.GameStart();
    // Bounded at 1000 steps, or 50 seconds, so a launch that never ends fails the check below and
    // does not hang the test.
    for (int i = 0; i < 1000 && f.Launching(); ++i) Step(0.05f);
    ASSERT_FALSE(f.Launching());
  }
};

TEST_F(FireworksTest, TheBuffRunsTheRowsWholeSecondsRaisesTheFoodMultiplierAndReportsItsBonus) {
  RevenuePlusModule& revenue = RevenuePlusModule::Instance();
  revenue.RefreshFoodAdditive(0.2f);  // a wonder's lasting 1.2
  Fireworks* f = Make();
  EXPECT_FLOAT_EQ(revenue.FoodAdditive, 1.2f);
  Launch(*f);
  EXPECT_FALSE(f->Launching());
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  ASSERT_EQ(f->CurrentTime, 300);
  // The buff adds 0.5 to what is already there, 1.2 + 0.5 = 1.7, and its end must take off only
  // that share and leave the wonder's 1.2.
  EXPECT_FLOAT_EQ(revenue.FoodAdditive, 1.7f);
  EXPECT_EQ(PadOf(*f)->State(), TrrigerState::TS_COUNTDOWNSHOW);

  f->RefreshGainsBonus(40);
  // Half of each checkout goes to the bonus: 40 gives 20.
  EXPECT_FLOAT_EQ(f->GainsBonus(), 20);
  f->RefreshGainsBonus(159);  // 20 + 79.5 = 99.5
  // Stops one second short of the 300, to show that the buff lasts to its very last second.
  Seconds(*f, 299);
  EXPECT_TRUE(f->BuffRunning());
  EXPECT_TRUE(popUps.empty());
  Seconds(*f, 1);
  EXPECT_FALSE(f->BuffRunning());
  EXPECT_FLOAT_EQ(revenue.FoodAdditive, 1.2f);
  ASSERT_EQ(popUps.size(), 1u);
  // The bonus of 99.5 is cut down to whole gold, not rounded up.
  EXPECT_EQ(popUps[0].Gold, 99);
  EXPECT_EQ(popUps[0].Type, CostType::CT_FireWork);
  f->RefreshGainsBonus(40);  // after the buff a checkout adds nothing
  EXPECT_FLOAT_EQ(f->GainsBonus(), 0);
}

TEST_F(FireworksTest, GoingToTheBackgroundStoresAndKeepsTheBuff) {
  Fireworks* f = Make();
  Launch(*f);
  Seconds(*f, 10);
  f->RefreshGainsBonus(101);  // 50.5
  f->OnApplicationPause(true);
  f->OnApplicationPause(false);
  // 300 - 10 = 290 seconds are stored on the way to the background, while the running buff goes on
  // untouched.
  EXPECT_EQ(Global::Instance().GetIntCache(Fireworks::TimeKey(2), 0), 290);
  EXPECT_FLOAT_EQ(Global::Instance().GetFloatCache(Fireworks::BonusKey(2), 0), 50.5f);
  EXPECT_TRUE(f->BuffRunning());
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.5f);
  Seconds(*f, 290);
  ASSERT_EQ(popUps.size(), 1u);  // ended once, by its clock
  EXPECT_EQ(popUps[0].Gold, 50);
  // The fallback of -1 tells a stored 0 from a record that is not there.
  EXPECT_EQ(Global::Instance().GetIntCache(Fireworks::TimeKey(2), -1), 0);
}

TEST_F(FireworksTest, LeavingTheSceneMidBuffResumesItWithoutTheLaunchAndAKillAfterItsEndDoesNot) {
  Listen(CustomEventType::FireWork);
  Fireworks* f = Make();
  Launch(*f);
  Seconds(*f, 180);  // 120 s left
  f->RefreshGainsBonus(101);
  f->gameObject().SetActive(false);  // the scene's end
  EXPECT_FALSE(f->BuffRunning());
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1);
  Deliver();
  // The first object's events are delivered and then cleared, so the log read below holds only
  // what the second object raises.
  eventLog.seen.clear();

  Fireworks* again = Make();
  Deliver();
  EXPECT_EQ(again->CurrentTime, 120);
  EXPECT_FLOAT_EQ(again->GainsBonus(), 50.5f);
  EXPECT_FALSE(again->Launching());
  // A resumed buff announces itself with a single event, just as its time and bonus come back
  // without a launch.
  EXPECT_EQ(FireWorkEvents(), (std::vector<std::vector<bool>>{{true}}));
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.5f);

  // Its end stores 0: a kill afterwards (no disable) brings nothing back.
  Seconds(*again, 120);
  Fireworks* third = Make();
  EXPECT_FALSE(third->BuffRunning());
}

TEST_F(FireworksTest, AKillMidBuffResumesFromTheStoreAndBadRecordsAreMended) {
  struct Case {
    int time;
    float bonus;
    int resumedTime;
    float resumedBonus;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A time of 5000 is cut to the full 300, and a negative or NaN bonus becomes 0 while its time is
  // kept. A time of -7 starts no buff at all, so its bonus is not looked at.
  for (Case c : {Case{120, 50.5f, 120, 50.5f}, Case{5000, 3, 300, 3}, Case{100, -4, 100, 0}, Case{100, nan, 100, 0},
                 Case{-7, 10, 0, 0}}) {
    SCOPED_TRACE(c.time);
    Global::Instance().SetIntCache(Fireworks::TimeKey(2), c.time);
    Global::Instance().SetFloatCache(Fireworks::BonusKey(2), c.bonus);
    Fireworks* f = Make();
    EXPECT_EQ(f->CurrentTime, c.resumedTime);
    if (c.resumedTime > 0) {
      EXPECT_FLOAT_EQ(f->GainsBonus(), c.resumedBonus);
    }
    // Switching off a play in mid-buff stores its time again, so the record is cleared after this
    // and not before.
    f->gameObject().SetActive(false);
    Global::Instance().SetIntCache(Fireworks::TimeKey(2), 0);
  }
}

// A stored bonus past what an int holds (a corrupt record, or a long buff of huge checkouts)
// reports the most gold an int holds instead of an out-of-range cast.
TEST_F(FireworksTest, ABonusPastTheIntRangeReportsTheIntMaximum) {
  Global::Instance().SetIntCache(Fireworks::TimeKey(2), 2);
  // A float can hold 3e38 but an int stops near 2.1e9, and casting a value out of range is
  // undefined behaviour in C++.
  Global::Instance().SetFloatCache(Fireworks::BonusKey(2), 3e38f);
  Fireworks* f = Make();
  ASSERT_TRUE(f->BuffRunning());
  Seconds(*f, 2);
  ASSERT_EQ(popUps.size(), 1u);
  EXPECT_EQ(popUps[0].Gold, std::numeric_limits<int>::max());
  EXPECT_EQ(Fireworks::BonusGold(99.9f), 99);
  EXPECT_EQ(Fireworks::BonusGold(-3), 0);
}

TEST_F(FireworksTest, ALaunchDuringABuffEndsTheFirstOnceAndStacksNothing) {
  Fireworks* f = Make();
  Launch(*f);
  f->RefreshGainsBonus(10);
  Launch(*f);
  EXPECT_EQ(popUps.size(), 1u);
  // The second launch ends the first buff, which pays its own half of 10 at once.
  EXPECT_EQ(popUps[0].Gold, 5);
  EXPECT_EQ(f->CurrentTime, 300);
  // Still 1.5 and not 2.0: the first buff's share was taken off before the second one added its
  // own.
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.5f);
  f->RefreshGainsBonus(4);
  Seconds(*f, 300);
  ASSERT_EQ(popUps.size(), 2u);  // each buff's pop-up with its own record
  // Half of 4 is 2. A total of 7 would mean that the first buff's bonus had been carried into the
  // second.
  EXPECT_EQ(popUps[1].Gold, 2);
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1);
}

// The rig keeps one pending callback; a later camera move replaces it. The launch still ends.
TEST_F(FireworksTest, ACameraMoveDuringTheLastBlendDoesNotLeaveThePlayerStuck) {
  CameraManager& rig = CameraManager::Instance();
  std::vector<engine::Handle<engine::GameObject>> cams;
  // With cameras in place the blends take real time, unlike in the other tests, so the launch can
  // be interrupted half way.
  for (auto* slot : {&rig.FireworksCamera, &rig.NormalCamera}) {
    auto* go = engine::GameObject::Create("Cam");
    *slot = go->AddComponent<kit::VirtualCamera>();
    made.push_back(go);
  }
  Fireworks* f = Make();
  f->GameStart();
  EXPECT_TRUE(GamePlayManager::Instance().IsPlaying());
  RunReal(12.6f);
  EXPECT_TRUE(f->Launching());
  bool detectiveDone = false;
  // This move puts its own callback in the place of the one the launch is waiting for, so the
  // launch has to end without ever being called back.
  rig.ActiveCamera(rig.NormalCamera.Get(), kit::BlendStyle::Cut, [&] { detectiveDone = true; }, 2);
  RunReal(4);
  EXPECT_FALSE(f->Launching());
  // The player must be released as well; a launch that stayed open would keep IsPlaying true.
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  EXPECT_TRUE(f->BuffRunning());
  EXPECT_FALSE(rig.AutoFollow());
}

}  // namespace
