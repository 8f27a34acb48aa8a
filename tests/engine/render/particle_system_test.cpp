/*
 * Runs a ParticleSystem frame by frame and checks emission, ageing, movement, limits, looping,
 * buffer access and the play and stop calls. The fixture's rate and lifetime are whole numbers of
 * frames, so expected counts can be worked out by counting frames. Within a frame the living
 * particles move and age before new ones appear, so a new particle is read at the emitter with its
 * full lifetime. Time passes through engine.RunFrames, and Read copies the living particles out
 * for inspection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 16;

// One particle a frame, living 8 frames, moving 2 units a second along the emitter's forward.
struct ParticleTest : ::testing::Test {
  void SetUp() override {
    GameObject* obj = GameObject::Create("Money");
    obj->transform().SetPosition({1, 0, 0});
    ps = obj->AddComponent<ParticleSystem>();
    // 16 a second * 1/16 s is one particle a frame, and a life of 0.5 s is 8 such frames.
    ps->rateOverTime = 16;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    // Well above the 8 that can live at once, so the cap has no effect until a test lowers it.
    ps->maxParticles = 50;
  }
  std::vector<Particle> Read() const {
    // The buffer is made large enough for the most particles allowed, then cut to the number
    // GetParticles says it wrote.
    std::vector<Particle> buffer(static_cast<size_t>(ps->maxParticles));
    buffer.resize(static_cast<size_t>(ps->GetParticles(buffer)));
    return buffer;
  }
  Engine engine;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, EmitsAgesAndMovesParticles) {
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  engine.RunFrames(4, kFrame);
  auto ps4 = Read();
  ASSERT_EQ(ps4.size(), 4u);
  // The oldest came out in the first frame and has moved for three since.
  EXPECT_TRUE(NearlyEqual(ps4[0].position, {1, 0, 2 * 3 / 16.0f}));
  // Three frames of ageing leave 0.5 - 0.1875 = 0.3125 s.
  EXPECT_FLOAT_EQ(ps4[0].remainingLifetime, 0.5f - 3 / 16.0f);
  EXPECT_TRUE(NearlyEqual(ps4[0].velocity, {0, 0, 2}));
  // Particles are listed oldest first, so the last one has just been emitted and has not moved.
  EXPECT_TRUE(NearlyEqual(ps4[3].position, {1, 0, 0}));
  engine.RunFrames(16, kFrame);
  // Twenty have been emitted by now, and those of the first twelve frames have died.
  EXPECT_EQ(ps->particleCount(), 8) << "eight frames of life at one a frame";
}

struct LimitCase {
  const char* what;
  int maxParticles;
  float multiplier;
  double timeScale;
  int frames;
  int expected;
};

class ParticleLimits : public ParticleTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ParticleLimits, CountAfterFrames) {
  const auto& c = GetParam();
  ps->maxParticles = c.maxParticles;
  ps->emissionRateMultiplier = c.multiplier;
  engine.SetTimeScale(c.timeScale);
  engine.RunFrames(c.frames, kFrame);
  EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
}

// At half rate each frame adds half a particle, and the fraction must carry over: 6 * 0.5 = 3. At
// double game speed a frame lasts 1/8 s and emits two, so 3 frames give 6.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleLimits,
                         ::testing::Values(LimitCase{"capped", 3, 1, 1, 6, 3},
                                           LimitCase{"half rate", 50, 0.5f, 1, 6, 3},
                                           LimitCase{"no emission", 50, 0, 1, 6, 0},
                                           LimitCase{"double game speed", 50, 1, 2, 3, 6},
                                           LimitCase{"paused game", 50, 1, 0, 6, 0}));

TEST_F(ParticleTest, OneShotStopsEmittingAfterItsDurationAndStopsPlayingWhenEmpty) {
  ps->looping = false;
  // Half a second is 8 frames of emission, which is also one particle's lifetime.
  ps->duration = 0.5f;
  engine.RunFrames(8, kFrame);
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_FALSE(ps->isEmitting());
  // The last particle came out in frame 8 and dies in frame 16, so after 15 frames it is the one
  // left.
  engine.RunFrames(7, kFrame);
  EXPECT_TRUE(ps->isPlaying()) << "the last particle still lives";
  EXPECT_EQ(ps->particleCount(), 1);
  engine.RunFrames(1, kFrame);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(ps->particleCount(), 2) << "Play starts a new cycle";
}

TEST_F(ParticleTest, LoopingCycleWrapsAndKeepsEmitting) {
  ps->duration = 0.25f;
  engine.RunFrames(6, kFrame);
  // The cycle is 4 frames long, so 6 frames are 0.375 s, which wraps to 0.375 - 0.25 = 0.125.
  EXPECT_DOUBLE_EQ(ps->time(), 0.125);
  EXPECT_TRUE(ps->isEmitting());
  // Wrapping does not clear anything: the four particles of the first pass live on beside the two
  // of the second.
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleTest, CodeCanMoveAndKillParticlesThroughTheBuffer) {
  engine.RunFrames(3, kFrame);
  auto buffer = Read();
  ASSERT_EQ(buffer.size(), 3u);
  buffer[0].position = {5, 5, 5};
  // 16 units a second is one unit a frame, which takes y from 5 to 6 in the frame below.
  buffer[0].velocity = {0, 16, 0};
  buffer[1].remainingLifetime = 0;  // drawn into its target: gone
  // Without this the next frame would add a particle and upset the counts.
  ps->emissionRateMultiplier = 0;
  ps->SetParticles(buffer);
  // The particle with no life left is dropped by SetParticles itself, before a frame runs.
  EXPECT_EQ(ps->particleCount(), 2);
  engine.RunFrames(1, kFrame);
  auto after = Read();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(NearlyEqual(after[0].position, {5, 6, 5}));
  // This was buffer[2], still at the emitter when read; it moves up one place and covers 2 / 16 in
  // its single frame.
  EXPECT_TRUE(NearlyEqual(after[1].position, {1, 0, 2 / 16.0f}));

  // A short buffer gets the first particles only; a long write is cut at the limit.
  Particle one[1];
  EXPECT_EQ(ps->GetParticles(one), 1);
  EXPECT_TRUE(NearlyEqual(one[0].position, {5, 6, 5}));
  ps->maxParticles = 2;
  std::vector<Particle> many(5, Particle{{}, {}, 1, 1});
  ps->SetParticles(many);
  EXPECT_EQ(ps->particleCount(), 2);

  ps->Play();
  engine.RunFrames(4, kFrame);
  // The two written particles have 1 s to live, so they outlast these 4 frames, and Play does not
  // remove them.
  EXPECT_EQ(ps->particleCount(), 2) << "a zero multiplier holds across Play";
}

TEST_F(ParticleTest, StopClearAndChildren) {
  GameObject* child = GameObject::Create("Sparks", &ps->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->playOnAwake = false;
  // The child was added to an active object and so may already be playing when playOnAwake is
  // cleared; stopping it makes the later check on Play meaningful.
  sparks->Stop();
  child->SetActive(false);

  engine.RunFrames(4, kFrame);
  ps->Stop();
  // After Stop it no longer counts as playing even with particles alive, unlike a one-shot that
  // has merely reached its duration.
  EXPECT_FALSE(ps->isPlaying());
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(ps->particleCount(), 4) << "stopping ends emission only; the particles live on";

  ps->Play();
  EXPECT_TRUE(sparks->isPlaying()) << "children play too, inactive ones included";
  // Passing false keeps the call from reaching the children, so sparks plays on.
  ps->Stop(false);
  EXPECT_TRUE(sparks->isPlaying());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  engine.RunFrames(2, kFrame);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleTest, PooledEffectPlaysAfreshWhenSwitchedOnAgain) {
  engine.RunFrames(5, kFrame);
  ps->gameObject().SetActive(false);
  // Switching off removes the particles at once, with no frame in between.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_DOUBLE_EQ(ps->time(), 0.0);
  engine.RunFrames(2, kFrame);
  // Two frames give two particles, so nothing remains of the five from before.
  EXPECT_EQ(ps->particleCount(), 2);
}

}  // namespace
