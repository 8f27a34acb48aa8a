/*
 * Builds sequences out of tweens, intervals and callbacks, steps the engine and checks both the
 * moved transforms and a log of the callbacks in the order they ran. The fixture owns the engine,
 * two transforms at the origin and that log. Most tests advance in 0.05 s frames through Run,
 * while one crosses a whole sequence in a single frame to show that the order still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "kit/tween/tweens.h"

using namespace engine;
using kit::Ease;

namespace {

constexpr double kDt = 0.05;

struct SequenceTest : ::testing::Test {
  // Must stay above the transforms: members are initialised in declaration order, and
  // GameObject::Create below needs a live engine.
  Engine engine;
  Transform& a = GameObject::Create("a")->transform();
  Transform& b = GameObject::Create("b")->transform();
  std::vector<std::string> log;
  void Run(double s) { engine.RunSeconds(s, kDt); }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksKeepTheirPlaces) {
  auto seq = kit::NewSequence();
  // The timeline: a moves from 0 to 1 s, b joins it from 0 to 0.5 s, the interval lasts until 1.5
  // s, the callback sits at 1.5 s and the move back ends at 2.5 s. A joined tween shorter than its
  // partner adds no length.
  seq.Append(kit::MoveX(a, 10, 1).SetEase(Ease::Linear))
      .Join(kit::MoveX(b, 4, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("after interval"); })
      .Append(kit::MoveX(a, 0, 1).SetEase(Ease::Linear));
  seq.OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  Run(0.5);
  EXPECT_NEAR(a.position().x, 5, 1e-4f);
  EXPECT_NEAR(b.position().x, 4, 1e-4f);
  // 1.4 s: still inside the interval, so a rests at 10 and the callback has not run.
  Run(0.9);
  EXPECT_NEAR(a.position().x, 10, 1e-4f);
  EXPECT_TRUE(log.empty());
  Run(0.1);  // 1.5 s: the interval is over
  EXPECT_EQ(log, (std::vector<std::string>{"after interval"}));
  Run(0.5);  // the move back took its start value when it began
  EXPECT_NEAR(a.position().x, 5, 1e-4f);
  Run(0.5);
  EXPECT_NEAR(a.position().x, 0, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"after interval", "done"}));
  EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(SequenceTest, NestedCompletionsRunAndALongFrameCrossesEverything) {
  auto seq = kit::NewSequence();
  seq.Append(kit::MoveX(a, 1, 0.1f).OnComplete([&] { log.push_back("first"); }))
      .AppendCallback([&] { log.push_back("cb"); })
      .Append(kit::MoveX(b, 1, 0.1f).OnComplete([&] { log.push_back("second"); }));
  auto inner = kit::MoveZ(a, 1, 0.1f);
  seq.Append(inner);
  // The three tweens of 0.1 s add up to exactly this one frame.
  engine.Frame(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "cb", "second"}));
  EXPECT_FALSE(inner.IsPlaying());  // ends with its sequence
  EXPECT_EQ(a.position().x, 1);
  EXPECT_EQ(b.position().x, 1);
}

TEST_F(SequenceTest, ADestroyedTargetStopsTheWholeSequenceSilently) {
  GameObject* doomed = GameObject::Create("doomed");
  auto seq = kit::NewSequence();
  seq.Append(kit::Scale(doomed->transform(), 2, 1)).AppendCallback([&] { log.push_back("cb"); });
  seq.OnComplete([&] { log.push_back("done"); });
  Run(0.5);
  Destroy(doomed);
  // Runs past the planned end at 1 s, where the callback and the completion would have been due.
  Run(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(SequenceTest, LoopsStartOverFromTheFirstValues) {
  auto seq = kit::NewSequence();
  seq.Append(kit::MoveX(a, 10, 1).SetEase(Ease::Linear)).AppendCallback([&] { log.push_back("cb"); });
  seq.SetLoops(2);
  // Half a second into the second pass. It starts again from 0, giving x = 5; a start value taken
  // afresh would be 10 and leave a standing still.
  Run(1.5);
  EXPECT_NEAR(a.position().x, 5, 1e-4f);
  Run(0.5);
  EXPECT_NEAR(a.position().x, 10, 1e-4f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(SequenceTest, KillAndRealTimeApplyToTheWholeSequence) {
  engine.SetTimeScale(0);
  bool done = false;
  auto seq = kit::NewSequence();
  // SetUpdate(true) puts the sequence on real time, so it advances although the time scale is 0.
  seq.Append(kit::MoveX(a, 10, 1).SetEase(Ease::Linear)).SetUpdate(true);
  seq.OnComplete([&] { done = true; });
  Run(0.5);
  EXPECT_NEAR(a.position().x, 5, 1e-4f);
  // Killing with true jumps to the end values and runs the completion at once, with no further
  // frame.
  seq.Kill(true);
  EXPECT_NEAR(a.position().x, 10, 1e-4f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, ATweenBelongsToOneSequence) {
  LogCapture logs;
  auto t = kit::MoveX(a, 1, 1);
  auto first = kit::NewSequence();
  auto second = kit::NewSequence();
  first.Append(t);
  // The second sequence refuses the tween with a log message, so its duration stays 0.
  second.Append(t);
  EXPECT_TRUE(logs.Contains("one sequence only"));
  EXPECT_FLOAT_EQ(second.Duration(), 0);
}

}  // namespace
