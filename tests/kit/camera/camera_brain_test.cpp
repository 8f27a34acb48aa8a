/*
 * Runs a CameraBrain on a real engine with two virtual cameras and checks which one it picks and
 * what it writes to the main camera. The fixture puts A at x = 0 with priority 10 and field of
 * view 40, and B at x = 10 with priority 5 and field of view 60, so the main camera's x tells how
 * far a blend has come. Tests change priorities, the enabled state or targets, then step the
 * engine, because the brain reacts during a frame and not at the assignment.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "kit/camera/camera_brain.h"
#include "kit/camera/virtual_camera.h"

using namespace engine;
using kit::BlendStyle;
using kit::CameraBrain;
using kit::VirtualCamera;

namespace {

struct CameraBrainTest : ::testing::Test {
  // The engine member is constructed before SetUp runs, so these objects are created while it is
  // alive.
  void SetUp() override {
    auto* mainGo = GameObject::Create("Main Camera");
    cam = mainGo->AddComponent<Camera>();
    brain = mainGo->AddComponent<CameraBrain>();
    a = MakeVcam("A", {0, 0, 0}, 10, 40);
    b = MakeVcam("B", {10, 0, 0}, 5, 60);
  }
  VirtualCamera* MakeVcam(const char* name, Vec3 at, int priority, float fov) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  Vec3 MainPos() const { return cam->transform().position(); }

  Engine engine;
  Camera* cam = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, ShowsHighestPriorityAndDrivesMainCamera) {
  engine.Frame(0.1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FALSE(brain->IsBlending());

  // A disabled camera is never shown, whatever its priority.
  b->priority = 100;
  b->SetEnabled(false);
  engine.Frame(0.1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

struct BlendCase {
  const char* what;
  BlendStyle style;
  float time;
  float xAtHalf;  // main camera x half-way through (0.5 s into a 1 s blend from x=0 to x=10)
};

class CameraBlendTable : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlendTable, BlendsFromFrameAfterSwitchUntilItEnds) {
  const BlendCase& c = GetParam();
  brain->defaultBlend = {c.style, c.time};
  // This frame makes A the shown camera, so raising B's priority is a switch to blend from and not
  // the first pick.
  engine.Frame(0.1);
  b->priority = 100;
  engine.Frame(0.1);  // the brain sees the change in this frame's LateUpdate
  bool cut = c.style == BlendStyle::Cut;
  EXPECT_EQ(brain->IsBlending(), !cut);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  if (cut) {
    EXPECT_NEAR(MainPos().x, 10, 1e-4);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    return;
  }
  engine.RunFrames(5, 0.1);  // 0.5 s into the blend
  EXPECT_NEAR(MainPos().x, c.xAtHalf, 1e-3);
  EXPECT_TRUE(brain->IsBlending());
  // Nine frames after the switch make 0.9 s, still short of the 1 s blend; the tenth ends it.
  engine.RunFrames(4, 0.1);
  EXPECT_TRUE(brain->IsBlending());
  engine.Frame(0.1);  // 1 s reached
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(MainPos().x, 10, 1e-4);
  EXPECT_NEAR(cam->fieldOfView, 60, 1e-4);
}

// Both blends expect x = 5 because their weight is 0.5 at half time; the curves differ nearer the
// ends, which EaseInOutIsSlowAtBothEnds checks.
INSTANTIATE_TEST_SUITE_P(Styles, CameraBlendTable,
                         ::testing::Values(BlendCase{"cut", BlendStyle::Cut, 1, 10},
                                           BlendCase{"linear", BlendStyle::Linear, 1, 5},
                                           BlendCase{"ease", BlendStyle::EaseInOut, 1, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CameraBlendWeight, EaseInOutIsSlowAtBothEnds) {
  EXPECT_LT(kit::BlendWeight(BlendStyle::EaseInOut, 0.1f), 0.1f);
  EXPECT_GT(kit::BlendWeight(BlendStyle::EaseInOut, 0.9f), 0.9f);
  // Progress past the end is clamped, so 2.0 gives weight 1.
  EXPECT_FLOAT_EQ(kit::BlendWeight(BlendStyle::Linear, 2.0f), 1.0f);
}

TEST_F(CameraBrainTest, FollowKeepsOffsetAndLookAtAims) {
  auto* target = GameObject::Create("Target");
  target->transform().SetPosition({0, 0, 5});
  a->transform().SetPosition({0, 3, 0});
  // The follow offset is taken here, before the target moves: (0, 3, 0) - (0, 0, 5) = (0, 3, -5).
  // With the target at (4, 0, 5) the camera must then stand at (4, 3, 0).
  a->SetFollow(&target->transform());
  a->SetLookAt(&target->transform());
  target->transform().SetPosition({4, 0, 5});
  engine.Frame(0.1);
  EXPECT_NEAR(a->transform().position().x, 4, 1e-4);
  EXPECT_NEAR(a->transform().position().y, 3, 1e-4);
  EXPECT_NEAR(a->transform().position().z, 0, 1e-4);
  // From (4, 3, 0) to (4, 0, 5) is (0, -3, 5), whose length is sqrt(34) = 5.8309518, the divisor
  // below.
  Vec3 fwd = cam->transform().forward();
  EXPECT_NEAR(fwd.y, -3 / 5.8309518f, 1e-3);  // aims down at the target 5 ahead, 3 below
  EXPECT_NEAR(fwd.z, 5 / 5.8309518f, 1e-3);

  // A target destroyed mid-way leaves the camera where it was.
  Destroy(target);
  engine.Frame(0.1);
  EXPECT_NEAR(a->transform().position().x, 4, 1e-4);
}

TEST_F(CameraBrainTest, SwitchBackMidBlendStartsFromWhatIsShown) {
  brain->defaultBlend = {BlendStyle::Linear, 1};
  engine.Frame(0.1);
  b->priority = 100;
  engine.RunFrames(6, 0.1);  // half-way: x = 5
  b->priority = 1;
  // The frame that notices the switch shows the new blend at weight 0. Its start is the pose on
  // screen, x = 5, and not B's own x = 10, so the picture does not jump.
  engine.Frame(0.1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_NEAR(MainPos().x, 5, 1e-3);
  EXPECT_TRUE(brain->IsBlending());
}

}  // namespace
