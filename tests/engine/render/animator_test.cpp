/*
 * Steps a real Engine in fixed frames and checks what Animator and Animation report: current state
 * or clip, normalized time, and whether playback has ended. The Animator tests share a fixture
 * whose model has four states and has already been through one zero-length frame, so they begin
 * started but with no time passed. The Animation tests build their own Engine and object. Expected
 * times follow from frames run, time scale and speed, divided by the clip length.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animation.h"
#include "engine/render/animator.h"

using namespace engine;

namespace {

// Sixteen frames make one second, so 8 frames are 0.5 s.
constexpr double kFrame = 1.0 / 16;  // exact in binary, so sums of frames are exact

struct AnimatorTest : ::testing::Test {
  void SetUp() override {
    model = GameObject::Create("Model");
    anim = model->AddComponent<Animator>();
    // Each entry is name, length in seconds and whether it loops. The list is filled in after
    // AddComponent, so Idle can only be taken up later, here by the end of the zero-length frame.
    // The order matters, because the first entry is the starting state.
    anim->states = {{"Idle", 2.0f, true}, {"Run", 1.0f, true}, {"Capturing", 1.0f, false}, {"Pop", 0.0f, false}};
    engine.Frame(0);  // Start runs before the first Update
  }
  Engine engine;
  GameObject* model = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstDeclaredStateWhenItWakes) {
  auto* other = GameObject::Create("Other")->AddComponent<Animator>();
  EXPECT_EQ(other->currentState(), "") << "no states declared";
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
}

// The first four fields are input, the last two the expected result. normalized is frames / 16 *
// timeScale * speed / clip length, so Idle after 8 frames gives 0.5 / 2 = 0.25.
struct TimingCase {
  const char* state;
  float speed;
  double timeScale;
  int frames;
  double normalized;
  bool finished;
};

class AnimatorTiming : public AnimatorTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnimatorTiming, NormalizedTimeFollowsScaledTimeAndSpeed) {
  const auto& c = GetParam();
  anim->speed = c.speed;
  engine.SetTimeScale(c.timeScale);
  anim->Play(c.state);
  engine.RunFrames(c.frames, kFrame);
  // A finished one-shot stays the current state; it does not fall back to Idle.
  EXPECT_EQ(anim->currentState(), c.state);
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), c.normalized);
  EXPECT_EQ(anim->IsStateFinished(), c.finished);
}

// Loops are not wrapped to 0..1, and they do not count as finished even past 1. Pop runs no
// frames, so it must already be finished when Play returns, and its zero length must not spoil the
// division.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTiming,
    ::testing::Values(TimingCase{"Run", 1, 1, 8, 0.5, false},         // half a 1 s clip
                      TimingCase{"Idle", 1, 1, 8, 0.25, false},       // 0.5 s of a 2 s clip
                      TimingCase{"Run", 1, 1, 24, 1.5, false},        // a loop runs on into its second pass
                      TimingCase{"Capturing", 1, 1, 15, 0.9375, false},
                      TimingCase{"Capturing", 1, 1, 16, 1.0, true},   // a one-shot ends
                      TimingCase{"Capturing", 2, 1, 8, 1.0, true},    // speed doubles the rate
                      TimingCase{"Capturing", 0.5f, 1, 16, 0.5, false},
                      TimingCase{"Capturing", 1, 2, 8, 1.0, true},    // so does game speed
                      TimingCase{"Run", 1, 0, 8, 0.0, false},         // a paused game holds it
                      TimingCase{"Pop", 1, 1, 0, 1.0, true}));        // a clip of no length is over at once

TEST_F(AnimatorTest, PlayRestartsFromTheStartOrAGivenPoint) {
  anim->Play("Run");
  engine.RunFrames(5, kFrame);
  anim->Play("Run");
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0) << "playing the same state again starts it over";
  // The arguments after the name are the layer and the normalized start point, so 0.5 means 1 s
  // into the 2 s clip.
  anim->Play("Idle", 0, 0.5f);
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.5);
  // The target state is current at once, at time 0, although no frame has run for the 0.2 fade.
  anim->CrossFade("Capturing", 0.2f);
  EXPECT_TRUE(anim->IsInState("Capturing"));
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsLoggedAndIgnored) {
  anim->Play("Run");
  engine.RunFrames(4, kFrame);  // 0.25 of the way
  LogCapture log;
  anim->Play("HugRun");
  // Idle exists, so the layer number alone makes this call fail.
  anim->Play("Idle", 2);
  EXPECT_TRUE(log.Contains("unknown state 'HugRun'"));
  EXPECT_TRUE(log.Contains("no layer 2"));
  EXPECT_TRUE(log.Contains("'Model'"));
  // The rejected calls neither switch the state nor restart Run, which keeps its 4 / 16 = 0.25.
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.25);
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheFirstState) {
  anim->Play("Run");
  engine.RunFrames(4, kFrame);
  model->SetActive(false);
  engine.RunFrames(10, kFrame);
  model->SetActive(true);
  // No frame runs after SetActive(true), so the reset belongs to the activation itself.
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 0.0);

  // A state played while the object is off is kept when it comes back.
  model->SetActive(false);
  anim->Play("Capturing");
  model->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Capturing");
}

TEST(AnimationClips, PlayRunsAClipUntilItsEnd) {
  Engine engine;
  auto* a = GameObject::Create("Door")->AddComponent<Animation>();
  a->clips = {{"Open", 0.5f, false}, {"Shine", 1.0f, true}};
  a->clip = "Open";
  EXPECT_FALSE(a->isPlaying()) << "the default clip plays when enabled, and this one was enabled empty";

  EXPECT_TRUE(a->Play());
  EXPECT_TRUE(a->IsPlaying("Open"));
  // Seven frames are 0.4375 s, just short of the 0.5 s clip; the eighth reaches its end exactly.
  engine.RunFrames(7, kFrame);
  EXPECT_TRUE(a->isPlaying());
  engine.RunFrames(1, kFrame);
  EXPECT_FALSE(a->isPlaying()) << "a one-shot clip stops at its end";

  EXPECT_TRUE(a->Play("Shine"));
  engine.RunFrames(100, kFrame);
  EXPECT_TRUE(a->IsPlaying("Shine"));
  a->Stop();
  EXPECT_FALSE(a->isPlaying());

  LogCapture log;
  EXPECT_FALSE(a->Play("Close"));
  EXPECT_TRUE(log.Contains("unknown clip 'Close'"));
}

TEST(AnimationClips, PlaysTheDefaultClipOnEveryActivation) {
  Engine engine;
  GameObject* door = GameObject::Create("Door");
  // Switched off before the component is added, so that clips and clip are set by the time it is
  // first enabled.
  door->SetActive(false);
  auto* a = door->AddComponent<Animation>();
  a->clips = {{"Open", 0.5f, false}};
  a->clip = "Open";
  door->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Open"));
  engine.RunFrames(20, kFrame);
  EXPECT_FALSE(a->isPlaying());
  door->SetActive(false);
  door->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Open"));
}

}  // namespace
