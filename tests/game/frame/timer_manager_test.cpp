/*
 * Drives the timer manager by hand, one Update per simulated frame, and checks when callbacks fire
 * and when timers disappear. Timers live in two tables that share one id counter, and each Update
 * serves the delta table before the other. The last test covers the component that runs an action
 * after a delay, which is driven by engine frames instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/frame/ienumerator_tool.h"
#include "game/frame/timer_manager.h"

using namespace game;

namespace {

struct TimerTest : ::testing::Test {
  TimerManager& timers = TimerManager::Instance();
  void SetUp() override { timers.Init(); }
};

TEST_F(TimerTest, FiringTable) {
  // The first three numbers are the AddTimer arguments, where a count of 0 means no limit. The
  // frame length is then passed to Update the given number of times.
  struct Case {
    const char* name;
    double interval;
    int count;
    double start;
    double frame;
    int frames;
    int wantFired;
    bool wantAlive;
  };
  // A timer fires at most once per Update: frames of 0.5 s span five intervals of 0.1 s, yet six
  // frames give six firings. With a first delay of 2, three such frames reach only 1.5 s and
  // nothing fires; the fourth reaches 2.0, fires the single count and removes the timer.
  const Case cases[] = {
      {"three a second apart", 1, 3, 0, 0.25, 12, 3, false},
      {"short interval fires once per frame", 0.1, 0, 0, 0.5, 6, 6, true},
      {"interval 0 count 0 every update", 0, 0, 0, 0.02, 10, 10, true},
      {"first delay", 1, 1, 2, 0.5, 3, 0, true},
      {"first delay reached", 1, 1, 2, 0.5, 4, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerManager::ResetForTests();  // each case counts its ids from 1
    TimerManager& t = TimerManager::Instance();
    int fired = 0;
    int id = t.AddTimer(c.interval, c.count, c.start, [&] { ++fired; });
    ASSERT_EQ(id, 1);
    for (int i = 0; i < c.frames; ++i) t.Update(c.frame, c.frame);
    EXPECT_EQ(fired, c.wantFired);
    EXPECT_EQ(t.HasTimer(id), c.wantAlive);
  }
}

TEST_F(TimerTest, ThreeFiringsASecondApart) {
  std::vector<double> at;
  timers.AddTimer(1, 3, 0, [&] { at.push_back(timers.CurrentTime()); });
  for (int i = 0; i < 16; ++i) timers.Update(0.25, 0.25);
  ASSERT_EQ(at.size(), 3u);
  // With no first delay the timer is due at time 0 and is served by the first update, at 0.25.
  // Later due times count from the previous due time and not from the firing, hence 1.0 and 2.0
  // and not 1.25 and 2.25.
  EXPECT_NEAR(at[0], 0.25, 1e-9);
  EXPECT_NEAR(at[1], 1.0, 1e-9);
  EXPECT_NEAR(at[2], 2.0, 1e-9);
  EXPECT_EQ(timers.TimerCount(), 0u);
}

TEST_F(TimerTest, RefusedArgumentsAndUnknownIds) {
  engine::LogCapture capture;
  EXPECT_EQ(timers.AddTimer(-1, 2, 1, [] {}), 0);
  // The message joins interval, count and start with nothing between them: -1, 2 and 1 read as
  // -121.
  EXPECT_TRUE(capture.Contains("error add timer args:-121"));
  EXPECT_EQ(timers.AddDeltaTimer(1, -1, 0, [] {}), 0);
  EXPECT_EQ(timers.AddTimer(1, 1, -0.5, [] {}), 0);
  EXPECT_TRUE(capture.Contains("error add timer args:11-0.5"));
  // A negative interval, count or start and an empty callback are all refused with 0, which is
  // therefore never the id of a timer.
  EXPECT_EQ(timers.AddTimer(1, 1, 0, nullptr), 0);
  EXPECT_EQ(timers.TimerCount(), 0u);

  timers.PauseTimer(42);
  timers.RecoverTimer(43);
  EXPECT_TRUE(capture.Contains("pause timer no id:42"));
  EXPECT_TRUE(capture.Contains("recover timer no id:43"));
  timers.CancelTimer(0);  // harmless
  // Refused calls take no id: the first accepted one is still 1, and both tables share the counter.
  EXPECT_EQ(timers.AddDeltaTimer(1, 1, 0, [] {}), 1);
  EXPECT_EQ(timers.AddTimer(1, 1, 0, [] {}), 2);
}

TEST_F(TimerTest, PauseKeepsDueTime) {
  int fired = 0;
  int id = timers.AddTimer(1, 0, 1, [&] { ++fired; });
  timers.PauseTimer(id);
  // The clock runs on to 2.5 s during the pause while the timer stays due at 1. After recovery the
  // updates at 2.51 and 2.52 serve the firings due at 1 and 2, one each.
  for (int i = 0; i < 5; ++i) timers.Update(0.5, 0.5);
  EXPECT_EQ(fired, 0);
  timers.RecoverTimer(id);
  // Fallen behind: once per update until caught up.
  timers.Update(0.01, 0.01);
  timers.Update(0.01, 0.01);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, CallbacksThatCancelAndAdd) {
  int self = 0, other = 0, added = 0;
  int selfId = 0, otherId = 0;
  // The ids are captured by reference because they are assigned only after this callback has been
  // created; it reads them when it runs.
  selfId = timers.AddTimer(0, 0, 0, [&] {
    ++self;
    timers.CancelTimer(selfId);
    timers.CancelTimer(otherId);
    timers.AddTimer(0, 1, 0, [&] { ++added; });
  });
  otherId = timers.AddTimer(0, 0, 0, [&] { ++other; });
  timers.Update(0.1, 0.1);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(other, 0) << "cancelled earlier in the same update";
  EXPECT_EQ(added, 0) << "added during the update waits for the next";
  timers.Update(0.1, 0.1);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(timers.TimerCount(), 0u);
}

TEST_F(TimerTest, DeltaTableServedFirstAndCancelAll) {
  std::vector<char> order;
  timers.AddTimer(0, 0, 0, [&] { order.push_back('t'); });
  timers.AddDeltaTimer(0, 0, 0, [&] {
    order.push_back('d');
    // The size check lets only the first run add a timer, so later updates would not keep adding
    // more.
    if (order.size() == 1) timers.AddTimer(0, 1, 0, [&] { order.push_back('n'); });
  });
  timers.Update(0.1, 0.1);
  EXPECT_EQ(order, (std::vector<char>{'d', 't', 'n'})) << "added by a delta callback: already in the timer pass";
  int fixedId = timers.AddTimer(0, 0, 0, [] {});
  // A timer marked this way survives CancelAllTimer, which removes the two endless ones above.
  timers.SetFixTimer(fixedId);
  timers.CancelAllTimer();
  EXPECT_EQ(timers.TimerCount(), 1u);
  EXPECT_TRUE(timers.HasTimer(fixedId));
}

TEST_F(TimerTest, InitKeepsIdsOfLiveTimersUnique) {
  int a = timers.AddTimer(1, 0, 0, [] {});
  // Init must not start the ids over while a timer is alive, or b would receive the id of a. Once
  // the table is empty, Init does start again from 1.
  timers.Init();
  int b = timers.AddTimer(1, 0, 0, [] {});
  EXPECT_NE(a, b);
  timers.CancelAllTimer();
  timers.Init();
  EXPECT_EQ(timers.AddTimer(1, 0, 0, [] {}), 1);
}

TEST_F(TimerTest, DoubleClocksKeepAdvancingAfterDaysOfPlay) {
  int fired = 0;
  // A week of play at 60 frames a second: a float clock would have stopped moving by 1/60 s steps.
  timers.Update(7 * 24 * 3600.0, 0);
  // The first delay counts from the moment of adding, a week into the clock, so the firings fall
  // half a second and one second later, both within the 60 frames.
  timers.AddTimer(0.5, 0, 0.5, [&] { ++fired; });
  for (int i = 0; i < 60; ++i) timers.Update(1.0 / 60, 1.0 / 60);
  EXPECT_EQ(fired, 2);
}

TEST(IEnumeratorToolTest, DelayedActionRunsOnceAfterGameTime) {
  engine::Engine engine;
  auto* obj = engine::GameObject::Create("IEnumeratorTool");
  obj->AddComponent<IEnumeratorTool>();
  ASSERT_EQ(IEnumeratorTool::Instance(), obj->GetComponent<IEnumeratorTool>());
  int calls = 0;
  IEnumeratorTool::Instance()->DealyAction(1.0, [&] { ++calls; });
  // An empty action is accepted; its delay ends within the first 20 frames and must pass without a
  // call.
  IEnumeratorTool::Instance()->DealyAction(0.5, nullptr);
  // 20 frames of 0.04 s make 0.8 s, short of the delay; the next 10 bring it to 1.2 s.
  engine.RunFrames(20, 0.04);
  EXPECT_EQ(calls, 0);
  engine.RunFrames(10, 0.04);
  EXPECT_EQ(calls, 1);
  engine.RunFrames(30, 0.04);
  EXPECT_EQ(calls, 1);
  engine::DestroyImmediate(obj);
  EXPECT_EQ(IEnumeratorTool::Instance(), nullptr);
}

}  // namespace
