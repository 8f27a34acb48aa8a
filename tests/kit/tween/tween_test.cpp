/*
 * Starts single tweens on transforms, widgets and plain floats, steps the engine and checks the
 * values they write and when they complete. A tween advances only as frames run, so tests
 * alternate between Run and reading the target. The handle returned at the start serves to query
 * or kill a tween; many tests drop it and the tween still runs. TweenClock repeats one linear
 * tween under several time scales to separate game time from real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "kit/tween/tween_manager.h"
#include "kit/tween/tweens.h"

using namespace engine;
using kit::Ease;

namespace {

constexpr double kDt = 0.05;  // 20 frames per second keeps the arithmetic exact enough

struct TweenTest : ::testing::Test {
  // Comes before tr because the initialiser of tr creates an object, which needs the engine to
  // exist.
  Engine engine;
  Transform& tr = GameObject::Create("t")->transform();
  void Run(double seconds) { engine.RunSeconds(seconds, kDt); }
};

TEST_F(TweenTest, MovesOverItsDurationWithTheDefaultEase) {
  bool done = false;
  auto t = kit::Move(tr, {10, 0, 0}, 1).OnComplete([&] { done = true; });
  Run(0.5);
  EXPECT_NEAR(tr.position().x, 7.5f, 1e-4f);  // out-quad at half time
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5);
  EXPECT_NEAR(tr.position().x, 10, 1e-5f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(t.IsPlaying());
}

struct ClockCase {
  const char* what;
  double timeScale;
  bool realTime;
  double secondsToHalf;  // real seconds until a 1 s linear tween is halfway
};

class TweenClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TweenClock, ScaledTweensFollowGameSpeedAndRealOnesDoNot) {
  const auto& c = GetParam();
  Engine engine;
  engine.SetTimeScale(c.timeScale);
  float v = 0;
  kit::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetUpdate(c.realTime);
  engine.RunSeconds(c.secondsToHalf, kDt);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
}

// A scaled tween at double speed is halfway after 0.25 real seconds, since 0.25 * 2 = 0.5. The
// real-time ones need 0.5 s at any scale, even 0.
INSTANTIATE_TEST_SUITE_P(Cases, TweenClock,
                         ::testing::Values(ClockCase{"scaled_normal", 1, false, 0.5},
                                           ClockCase{"scaled_double", 2, false, 0.25},
                                           ClockCase{"real_double", 2, true, 0.5},
                                           ClockCase{"real_paused", 0, true, 0.5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TweenTest, ScaledTweenStandsStillWhileTheGameIsPaused) {
  engine.SetTimeScale(0);
  kit::Move(tr, {10, 0, 0}, 1);
  Run(2);
  EXPECT_EQ(tr.position().x, 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItBegins) {
  kit::MoveX(tr, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25);
  tr.SetPosition({4, 3, 2});  // moved while the tween waits
  // The delay ends just now, at 0.5 s, so the tween takes x = 4 as its start and has not moved
  // yet. Half of its second later x is 4 + (10 - 4) * 0.5 = 7.
  Run(0.25);
  EXPECT_EQ(tr.position().x, 4);
  Run(0.5);
  EXPECT_NEAR(tr.position().x, 7, 1e-4f);
  EXPECT_EQ(tr.position().y, 3);  // one axis only
  EXPECT_EQ(tr.position().z, 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
  GameObject* obj = GameObject::Create("doomed");
  bool completed = false;
  auto t = kit::Scale(obj->transform(), 3, 1).OnComplete([&] { completed = true; });
  Run(0.2);
  Destroy(obj);
  // Goes well past the 1 s duration, so a completion that was merely late would show.
  Run(1.5);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsPlaying());
  t.Kill(true);  // harmless afterwards
  EXPECT_FALSE(completed);
  EXPECT_EQ(kit::Tweens::Of(engine).playingCount(), 0);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  int completions = 0;
  auto a = kit::MoveX(tr, 10, 1).OnComplete([&] { ++completions; });
  Run(0.5);
  float mid = tr.position().x;
  a.Kill();
  Run(1);
  EXPECT_EQ(tr.position().x, mid);
  EXPECT_EQ(completions, 0);
  auto b = kit::MoveY(tr, 5, 1).OnComplete([&] { ++completions; });
  // Killed before a single frame has run: the end value is still written and the completion
  // called. A second kill finds the tween finished and does nothing.
  b.Kill(true);
  EXPECT_EQ(tr.position().y, 5);
  EXPECT_EQ(completions, 1);
  b.Kill(true);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  float v = 0;
  kit::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, kit::LoopType::Yoyo);
  // The second pass runs backwards: 0.25 s into it the value is 1 - 0.25 = 0.75, and an even
  // number of passes ends back at 0.
  Run(1.25);
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  Run(1);
  EXPECT_NEAR(v, 0, 1e-5f);
  float w = 0;
  // A count of -1 repeats without end; after 3.25 s it is 0.25 into its fourth pass.
  auto forever = kit::Float(0, 1, 1, [&](float x) { w = x; }).SetEase(Ease::Linear).SetLoops(-1);
  Run(3.25);
  EXPECT_NEAR(w, 0.25f, 1e-4f);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, LocalAndWorldMovesRotationScaleAndPath) {
  Transform& parent = GameObject::Create("p")->transform();
  parent.SetPosition({100, 0, 0});
  tr.SetParent(&parent, false);
  kit::LocalMove(tr, {0, 2, 0}, 1);
  kit::Rotate(parent, {0, 90, 0}, 1);
  kit::Scale(parent, {2, 2, 2}, 1);
  // The three tweens overlap on a parent and its child. The child's move is in local space, so the
  // parent's turning and scaling leave its end value alone.
  Run(1);
  EXPECT_TRUE(NearlyEqual(tr.localPosition(), {0, 2, 0}));
  EXPECT_NEAR(Angle(parent.rotation(), Quat::Euler({0, 90, 0})), 0, 0.01f);
  EXPECT_TRUE(NearlyEqual(parent.localScale(), {2, 2, 2}));

  Transform& walker = GameObject::Create("w")->transform();
  // The path begins at the walker's own position, so its legs are 3 and 1 units long. Time is
  // shared out by length: at 2 s x is 2, and at 3.5 s the walker is 0.5 up the second leg.
  kit::Path(walker, {{3, 0, 0}, {3, 1, 0}}, 4).SetEase(Ease::Linear);  // 4 units in 4 s
  Run(2);
  EXPECT_TRUE(NearlyEqual(walker.position(), {2, 0, 0}));
  Run(1.5);
  EXPECT_TRUE(NearlyEqual(walker.position(), {3, 0.5f, 0}));
  Run(1);
  EXPECT_TRUE(NearlyEqual(walker.position(), {3, 1, 0}));
}

TEST_F(TweenTest, BeyondThreeSixtyMakesAFullTurnWhereTheShortWayStaysPut) {
  // FastBeyond360 keeps the full 360 degrees, so half time is a 180 degree turn facing -z. The
  // default mode takes the shortest way, and 360 degrees is the same pose as 0.
  auto t = kit::Rotate(tr, {0, 360, 0}, 0.3f, kit::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Transform& other = GameObject::Create("o")->transform();
  kit::Rotate(other, {0, 360, 0}, 0.3f).SetEase(Ease::Linear);
  Run(0.15);
  EXPECT_TRUE(NearlyEqual(tr.forward(), {0, 0, -1}, 1e-3f));  // half way round
  EXPECT_TRUE(NearlyEqual(other.forward(), {0, 0, 1}, 1e-3f));
  Run(0.15);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(NearlyEqual(tr.forward(), {0, 0, 1}, 1e-3f));
}

TEST_F(TweenTest, WidgetTweens) {
  auto* obj = GameObject::Create("w");
  auto* img = obj->AddComponent<Image>();
  auto* group = obj->AddComponent<CanvasGroup>();
  auto* slider = obj->AddComponent<Slider>();
  int changes = 0;
  slider->onValueChanged.AddListener([&](float) { ++changes; });
  kit::ColorTo(*img, Color{0, 0, 0, 1}, 1);
  kit::Fade(*group, 0, 1);
  kit::Value(*slider, 1, 1);
  // 1 s in steps of 0.05 s is 20 frames, and the slider notifies its listener in each of them.
  Run(1);
  EXPECT_EQ(img->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(changes, 20);  // a step every frame
  // Fading an image changes its alpha, here from the 1 left by the colour tween down to 0.5.
  kit::Fade(*img, 0.5f, 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);
}

TEST_F(TweenTest, ATweenStartedByACompletionRunsFromTheNextFrame) {
  // A tween from 0 to 1 cannot write -1, so this value proves that the setter has not been called.
  float second = -1;
  kit::Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    kit::Float(0, 1, 1, [&](float x) { second = x; }).SetEase(Ease::Linear);
  });
  Run(0.1);
  EXPECT_EQ(second, -1);
  // The new tween loses no time by waiting: 0.5 s of frames bring it to exactly 0.5.
  Run(0.5);
  EXPECT_NEAR(second, 0.5f, 1e-4f);
}

TEST(Tweens, EachEngineRunsItsOwnTweens) {
  float v = 0;
  {
    // The tween belongs to the engine alive when it starts and ends with it at the closing brace,
    // before any frame has run. The second engine therefore has nothing to advance and v stays 0.
    Engine first;
    kit::Float(0, 1, 1, [&](float x) { v = x; });
  }
  Engine second;
  second.RunSeconds(1, kDt);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(kit::Tweens::Of(second).playingCount(), 0);
}

}  // namespace
