#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Moves its controller at a fixed velocity (world units per second), with optional gravity.
struct Walk : Component {
  Vec3 velocity;
  float gravity = 0;
  bool everUngrounded = false;
  void FixedUpdate() override {
    auto* cc = GetComponent<CharacterController>();
    Vec3 d = velocity * static_cast<float>(Time::fixedDeltaTime());
    d.y -= gravity * static_cast<float>(Time::fixedDeltaTime());
    cc->Move(d);
    if (!cc->isGrounded()) everUngrounded = true;
  }
};

struct Journal : Component {
  std::vector<std::string> lines;
  void OnTriggerEnter(Collider& o) override { lines.push_back("Enter " + o.gameObject().name()); }
  void OnTriggerExit(Collider& o) override { lines.push_back("Exit " + o.gameObject().name()); }
};

GameObject* Block(const std::string& name, Vec3 center, Vec3 size, bool trigger = false) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(center);
  auto* b = g->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return g;
}

// A 2 m chef (radius 0.5) standing on the ground (its top at y = 0).
struct Street {
  Engine engine;
  GameObject* chef;
  CharacterController* cc;
  Walk* walk;
  Street() {
    Block("ground", {0, -0.5f, 0}, {40, 1, 40});
    chef = GameObject::Create("chef");
    chef->transform().SetPosition({0, 1, 0});
    cc = chef->AddComponent<CharacterController>();
    walk = chef->AddComponent<Walk>();
  }
  Vec3 pos() const { return chef->transform().position(); }
};

TEST(CharacterController, SlidesAlongAWallWithoutPassingIt) {
  Street s;
  Block("wall", {2, 1.5f, 0}, {0.2f, 3, 40});
  s.walk->velocity = Vec3{1, 0, 1}.Normalized() * 4;
  s.walk->gravity = 2;
  s.engine.RunFrames(150, 0.02);  // 3 s: would reach x = 8.5 without the wall
  Vec3 p = s.pos();
  EXPECT_LE(p.x, 2 - 0.1f - 0.5f + 1e-3f);
  EXPECT_GT(p.x, 1.3f);               // pressed against it
  EXPECT_GT(p.z, 8.0f);               // the along-the-wall part of the move is kept
  EXPECT_NEAR(p.y, 1.0f, 0.02f);      // standing on the ground, not sinking
  EXPECT_TRUE(s.cc->isGrounded());
  EXPECT_TRUE(s.cc->collisionFlags() & kCollidedSides);
}

TEST(CharacterController, AFastMoveStopsAtAThinWall) {
  Street s;
  Block("wall", {2, 1.5f, 0}, {0.05f, 3, 10});
  s.engine.Frame(0.02);
  uint8_t flags = s.cc->Move({10, 0, 0});
  EXPECT_LE(s.pos().x, 2 - 0.025f - 0.5f + 1e-3f);
  EXPECT_TRUE(flags & kCollidedSides);
}

TEST(CharacterController, RecoversFromOverlap) {
  Street s;
  s.chef->transform().SetPosition({0, 0.6f, 0});  // sunk 0.4 into the ground
  Block("crate", {0.9f, 1, 0}, {1, 1, 1});        // and into a crate beside it
  s.cc->Move({});
  EXPECT_NEAR(s.pos().y, 1.0f, 0.01f);
  EXPECT_NEAR(s.pos().x, 0.4f - 0.5f, 0.01f);
  EXPECT_TRUE(s.cc->isGrounded());
}

TEST(CharacterController, FollowsTheGroundDownASmallStep) {
  Street s;
  // The ground ends at x = 2; beyond it, 0.2 lower, a lower pavement to x = 6; then a drop.
  Block("upper", {0, -0.5f + 0.2f, 0}, {4, 1, 40});
  Block("lower", {4, -0.5f, 0}, {4, 1, 40});
  s.chef->transform().SetPosition({0, 1.2f, 0});
  s.walk->velocity = {2, 0, 0};
  s.engine.RunFrames(100, 0.02);  // to x = 4: down the small step
  EXPECT_NEAR(s.pos().y, 1.0f, 0.02f);
  EXPECT_FALSE(s.walk->everUngrounded);
}

TEST(CharacterController, ClimbsAStepUpToStepOffsetButNotAHigherOne) {
  Street s;
  Block("curb", {4, 0.125f, 0}, {4, 0.25f, 40});    // 0.25 high, from x = 2
  Block("planter", {0, 0.25f, -4}, {4, 0.5f, 2});   // 0.5 high, across the way back
  s.walk->velocity = {2, 0, 0};
  s.walk->gravity = 1;
  s.engine.RunFrames(100, 0.02);
  EXPECT_GT(s.pos().x, 3.5f);
  EXPECT_NEAR(s.pos().y, 1.25f, 0.02f);
  EXPECT_TRUE(s.cc->isGrounded());

  s.chef->transform().SetPosition({0, 1, -1});
  s.walk->velocity = {0, 0, -2};
  s.engine.RunFrames(100, 0.02);
  EXPECT_NEAR(s.pos().z, -3 + 0.5f, 0.01f);  // pressed against the planter
  EXPECT_NEAR(s.pos().y, 1, 0.02f);
}

TEST(CharacterController, WalkingOffAHighLedgeLeavesTheGround) {
  Street s;
  Block("stage", {0, 0.5f, 0}, {4, 1, 40});  // 1 m above the street, more than stepOffset
  s.chef->transform().SetPosition({0, 2, 0});
  s.walk->velocity = {2, 0, 0};
  s.engine.RunFrames(50, 0.02);
  EXPECT_TRUE(s.cc->isGrounded());
  s.engine.RunFrames(50, 0.02);
  EXPECT_FALSE(s.cc->isGrounded());
  EXPECT_GT(s.pos().y, 1.5f);  // it may roll over the edge, but does not snap down to the street
}

TEST(CharacterController, WalksThroughTriggersAndTakesPartInTheTriggerPass) {
  Street s;
  Block("pad", {3, 0.5f, 0}, {1, 1, 1}, true);
  auto* journal = s.chef->AddComponent<Journal>();
  s.walk->velocity = {3, 0, 0};
  s.engine.RunFrames(100, 0.02);
  EXPECT_GT(s.pos().x, 5.9f);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"Enter pad", "Exit pad"}));
}

TEST(CharacterController, IgnoresTheCollidersOfItsOwnBody) {
  Street s;
  GameObject* tray = GameObject::Create("tray", &s.chef->transform());
  tray->transform().SetLocalPosition({0.6f, 0, 0});
  tray->AddComponent<BoxCollider>();
  s.cc->Move({1, 0, 0});
  EXPECT_NEAR(s.pos().x, 1.0f, 1e-3f);
  EXPECT_EQ(Physics::BodyOf(*tray->GetComponent<BoxCollider>()), s.chef);
}

TEST(CharacterController, DisabledItDoesNotMove) {
  Street s;
  s.cc->SetEnabled(false);
  EXPECT_EQ(s.cc->Move({1, 0, 0}), kCollidedNone);
  EXPECT_NEAR(s.pos().x, 0, 1e-6f);
}

}  // namespace

// The chef's own move: the stick's stride and gravity, both times the frame, in one call. At a
// fast game speed a frame's fall is several metres, far more than the floor is thick.
TEST(CharacterController, AFastFrameAlongACounterAndRoundItsCornerStaysOnTheFloor) {
  struct Case {
    const char* name;
    float frame;  // seconds of game time in one move
  };
  for (const Case& c : {Case{"normal speed", 1.0f / 60}, Case{"eight times", 8.0f / 60}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Block("floor", {0, -0.5f, 0}, {28, 1, 20});
    Block("counter", {0, 0.5f, 1}, {3, 1, 1});  // its front face at z = 0.5, its corner at x = 1.5
    GameObject* chef = GameObject::Create("chef");
    chef->transform().SetPosition({-2, 0, 0.1f});  // brushing the front face
    auto* cc = chef->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    cc->Move({0, -0.01f, 0});
    const float speed = 5;
    for (int i = 0; i < 400 && chef->transform().position().x < 3; ++i)
      cc->Move((Vec3{0.94f, 0, 0.34f} + Vec3{0, -9.81f, 0}) * (speed * c.frame));  // pressed into the counter
    Vec3 p = chef->transform().position();
    EXPECT_GE(p.x, 3) << "stuck at the counter";
    EXPECT_NEAR(p.y, 0, 0.01f);
    EXPECT_TRUE(cc->isGrounded());
  }
}
