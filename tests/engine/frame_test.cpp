/*
 * Pins down what happens inside one engine frame and in which order: fixed steps, host messages,
 * updates, then end-of-frame routines. The tests feed chosen frame lengths and game speeds to a
 * local Engine and count steps, read clocks or compare logs written by small components and
 * coroutines. Routines belong to a component, so their start, waits and stopping are tested
 * through a host object.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/routine_runner.h"

using namespace engine;

namespace {

struct StepCounter : Component {
  int fixed = 0, updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

struct FixedStepCase {
  double speed;
  double frameDt;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

// The physics step count is compared with the component's own count, so the two must advance
// together.
TEST_P(FixedSteps, RunAsManyStepsAsScaledTimeHolds) {
  const auto& c = GetParam();
  Engine engine;
  engine.SetTimeScale(c.speed);
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  engine.RunFrames(c.frames, c.frameDt);
  EXPECT_EQ(counter->fixed, c.expectedSteps);
  EXPECT_EQ(engine.physics().stepCount(), c.expectedSteps);
}

// A fixed step is 0.02 s of game time, so steps = frames * frameDt * speed / 0.02: the third case
// gives 10 * 0.1 * 2 / 0.02 = 100. In the last, 1/3 s holds 16.67 steps, and the unfinished one
// does not run.
INSTANTIATE_TEST_SUITE_P(Speeds, FixedSteps,
                         ::testing::Values(FixedStepCase{1, 0.02, 50, 50},       // one second
                                           FixedStepCase{8, 1.0 / 60, 60, 400},  // 8 s of game in 1 s
                                           FixedStepCase{2, 0.1, 10, 100},
                                           FixedStepCase{1, 5.0, 1, 16}));      // clamped to 1/3 s

TEST(Frame, LongFrameAdvancesTheGameAtMostAThirdOfASecond) {
  Engine engine;
  engine.SetTimeScale(8);
  engine.Frame(0.2);  // 1.6 s wanted
  // The limit applies to scaled time; the unscaled clock still advances by the full 0.2 s.
  EXPECT_NEAR(engine.time(), 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine.unscaledTime(), 0.2, 1e-9);
}

// The flag is written through a pointer after the wait, so it must outlive the routine.
Routine WaitThenFlag(double seconds, bool* flag) {
  co_await Wait::Seconds(seconds);
  *flag = true;
}

// Adds no behaviour; it is a concrete component for routines to run on.
struct Host : Component {};

TEST(Routines, ScaledWaitFinishesSoonerAtHigherGameSpeed) {
  Engine engine;
  engine.SetTimeScale(2);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool done = false;
  host->StartRoutine(WaitThenFlag(1.0, &done));
  // At speed 2, 0.48 s of real time is 0.96 s of game time, just short of the wait; the next 0.04
  // s brings it to 1.04 s.
  engine.RunSeconds(0.48, 0.02);
  EXPECT_FALSE(done);
  engine.RunSeconds(0.04, 0.02);
  EXPECT_TRUE(done);
}

Routine Sequence(std::vector<std::string>* log) {
  log->push_back("begin");
  co_await Wait::NextFrame();
  log->push_back("next");
  co_await Wait::EndOfFrame();
  log->push_back("end");
  co_await Wait::RealSeconds(0.1);
  log->push_back("real");
}

TEST(Routines, RunToFirstWaitAtOnceThenResumeAtTheirPointsOfTheFrame) {
  Engine engine;
  engine.SetTimeScale(0);  // real-time waits still pass
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Sequence(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  engine.Frame(0.01);
  // A single frame passes both waits: the routine resumes for NextFrame, then reaches EndOfFrame
  // early enough to be resumed again in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "next", "end"}));
  // Twelve frames make 0.12 s of real time, enough for the 0.1 s wait although game time stands
  // still.
  engine.RunFrames(12, 0.01);
  EXPECT_EQ(log.back(), "real");
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child-start");
  co_await Wait::NextFrame();
  log->push_back("child-end");
}

Routine Parent(std::vector<std::string>* log) {
  co_await Child(log);
  log->push_back("parent-after");
}

// The child runs to its first wait inside StartRoutine, and the parent goes on in the very frame
// the child ends, not one later.
TEST(Routines, AwaitingARoutineResumesWhenTheChildEnds) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"child-start"}));
  engine.Frame(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"child-start", "child-end", "parent-after"}));
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await Wait::NextFrame();
  }
}

TEST(Routines, StopWhenTheHostIsDisabledDeactivatedOrDestroyed) {
  Engine engine;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  auto* b = GameObject::Create("b")->AddComponent<Host>();
  auto* c = GameObject::Create("c")->AddComponent<Host>();
  int ta = 0, tb = 0, tc = 0;
  a->StartRoutine(Forever(&ta));
  b->StartRoutine(Forever(&tb));
  c->StartRoutine(Forever(&tc));
  engine.Frame(0.01);
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  Destroy(&c->gameObject());
  engine.RunFrames(5, 0.01);
  // One tick came from StartRoutine and one from the first frame; the five frames after the stop
  // add none. The zero count below shows the routines were removed, not merely paused.
  EXPECT_EQ(ta, 2);
  EXPECT_EQ(tb, 2);
  EXPECT_EQ(tc, 2);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routines, DisabledHostStartsNothing) {
  Engine engine;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  a->SetEnabled(false);
  int t = 0;
  // Forever ticks before its first wait, so t staying 0 proves the body was not entered.
  EXPECT_EQ(a->StartRoutine(Forever(&t)), 0u);
  EXPECT_EQ(t, 0);
}

}  // namespace

#include <thread>

#include "engine/host/scripted_host.h"

namespace {

TEST(Frame, HostMessagesArriveAtTheirStepAfterFixedStepsAndBeforeUpdate) {
  Engine engine;
  ScriptedHost host(engine.hostInbox());
  engine.SetHost(&host);
  std::vector<std::string> order;
  struct Probe : Component {
    std::vector<std::string>* order = nullptr;
    void FixedUpdate() override { order->push_back("fixed"); }
    void Update() override { order->push_back("update"); }
  };
  auto* probe = GameObject::Create("p")->AddComponent<Probe>();
  probe->order = &order;
  // A first frame is run and its entries dropped, so that the log below holds one ordinary frame.
  engine.Frame(0.02);
  order.clear();
  engine.hostInbox().Register("AdManager", [&](const std::string& method, const std::string& text) {
    order.push_back(method + ":" + text);
    return true;
  });
  // Posted from another thread and joined at once: the message is queued before the next check,
  // and the empty log shows that Post does not call the handler itself.
  std::thread([&] { engine.hostInbox().Post("AdManager", "HandleFullScreenFinish", "AdSuccess"); }).join();
  EXPECT_TRUE(order.empty());
  engine.Frame(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "HandleFullScreenFinish:AdSuccess", "update"}));
}

}  // namespace
