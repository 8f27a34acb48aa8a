/*
 * Drives the camera rig over a few virtual cameras and checks bindings, priorities and the moment
 * a switch calls back. ActiveCamera raises the chosen camera to priority 100 and lowers the one it
 * replaces to 1; the brain then picks it up in its LateUpdate. The rig learns of that only in its
 * next Update, so callbacks are measured in ticks. Cameras must exist before Init, which binds
 * them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/world/camera_manager.h"

using namespace engine;
using game::CameraManager;
using kit::BlendStyle;
using kit::VirtualCamera;

namespace {

// Ticks the rig in Update, as the scene does, before the brain's LateUpdate.
struct RigTicker : Component {
  void Update() override {
    ++ticks;
    CameraManager::Instance().Update(float(Time::deltaTime()), float(Time::unscaledDeltaTime()));
  }
  int ticks = 0;
};

// The normal camera starts at priority 10 against 5 for the others, so the brain shows it first.
// These starting values also reveal whether a switch touched anything.
struct CameraManagerTest : ::testing::Test {
  void SetUp() override {
    auto* all = GameObject::Create("AllCameras");
    auto* main = GameObject::Create("Main Camera", &all->transform());
    main->AddComponent<Camera>();
    main->AddComponent<kit::CameraBrain>();
    normal = Vcam(all, "InGameCamera", 10);
    cut = Vcam(all, "Cutscene", 5);
    fish = Vcam(all, "FishCarCamera", 5);
    ticker = GameObject::Create("Ticker")->AddComponent<RigTicker>();
    rig.Init();
    engine.Frame(0.1);  // the brain shows the normal camera
  }
  VirtualCamera* Vcam(GameObject* all, const char* name, int priority) {
    auto* v = GameObject::Create(name, &all->transform())->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  // Stamps the text with the tick on which the callback runs, not the one on which it was made,
  // such as "cut@3".
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what + "@" + std::to_string(ticker->ticks)); };
  }

  Engine engine;
  // The rig is a singleton shared by all tests, so SetUp calls Init again to bind it to the
  // cameras of this test.
  CameraManager& rig = CameraManager::Instance();
  VirtualCamera* normal = nullptr;
  VirtualCamera* cut = nullptr;
  VirtualCamera* fish = nullptr;
  RigTicker* ticker = nullptr;
  std::vector<std::string> calls;
};

TEST_F(CameraManagerTest, BindsNamedCamerasAndLeavesMissingOnesEmpty) {
  EXPECT_EQ(rig.NormalCamera.Get(), normal);
  EXPECT_EQ(rig.CutSceneCamera.Get(), cut);
  EXPECT_EQ(rig.FishCarCamera.Get(), fish);
  EXPECT_EQ(rig.SunBathCamera.Get(), nullptr);
  EXPECT_NE(rig.MainCamera.Get(), nullptr);
  EXPECT_EQ(rig.GetVirtualCamera("Nope"), nullptr);
  EXPECT_FALSE(rig.AutoFollow());
}

// On the first tick the brain has not yet cut, as its LateUpdate comes later in the frame; the
// second tick can see the cut. The 2 s passed here do not delay it.
TEST_F(CameraManagerTest, CutCallsBackOnSecondTick) {
  int start = ticker->ticks;
  rig.ActiveCamera(cut, BlendStyle::Cut, Note("cut"), 2);
  EXPECT_EQ(cut->priority, 100);
  EXPECT_EQ(normal->priority, 1);
  engine.Frame(0.1);
  EXPECT_TRUE(calls.empty());
  engine.Frame(0.1);
  EXPECT_EQ(calls, std::vector<std::string>{"cut@" + std::to_string(start + 2)});
  engine.RunFrames(3, 0.1);
  EXPECT_EQ(calls.size(), 1u);
}

// The blend ends in the LateUpdate of frame 11, after that frame's tick, so the callback waits for
// frame 12.
TEST_F(CameraManagerTest, BlendCallsBackOnFirstTickAfterItEnds) {
  EXPECT_TRUE(rig.ActiveCamera(fish, BlendStyle::Linear, Note("blend"), 1));
  engine.RunFrames(11, 0.1);  // the brain starts in frame 1 and reaches 1 s in frame 11
  EXPECT_TRUE(calls.empty());
  engine.Frame(0.1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CameraManagerTest, SecondSwitchKeepsOnlySecondCallback) {
  rig.ActiveCamera(cut, BlendStyle::Cut, Note("first"), 0);
  rig.ActiveCamera(fish, BlendStyle::Cut, Note("second"), 0);
  engine.RunFrames(4, 0.1);
  ASSERT_EQ(calls.size(), 1u);
  // Only the first six letters are compared, because the tick number follows them.
  EXPECT_EQ(calls[0].substr(0, 6), "second");
}

TEST_F(CameraManagerTest, MissingOrDisabledCameraIsNoOp) {
  EXPECT_FALSE(rig.ActiveCamera(nullptr, BlendStyle::Cut, Note("none"), 0));
  fish->SetEnabled(false);
  EXPECT_FALSE(rig.ActiveCamera(fish, BlendStyle::Cut, Note("disabled"), 0));
  fish->SetEnabled(true);
  fish->gameObject().SetActive(false);
  EXPECT_FALSE(rig.ActiveCamera(fish, BlendStyle::Cut, Note("inactive"), 0));
  engine.RunFrames(4, 0.1);
  EXPECT_TRUE(calls.empty());
  // A switch that went through would have lowered the normal camera to 1.
  EXPECT_EQ(normal->priority, 10);
}

// No blend has to run towards a camera already shown, so the callback comes within two ticks
// instead of after the 2 s.
TEST_F(CameraManagerTest, SwitchToShownCameraStillCallsBack) {
  rig.ActiveCamera(normal, BlendStyle::EaseInOut, Note("same"), 2);
  EXPECT_EQ(normal->priority, 100);
  engine.RunFrames(2, 0.1);
  EXPECT_EQ(calls.size(), 1u);
}

// Switching back does not restore the starting 5 and 10: the camera left behind stays at 1 and the
// normal one at 100.
TEST_F(CameraManagerTest, CutBackLeavesSpecialCameraAtOne) {
  rig.ActiveCamera(cut, BlendStyle::Cut, nullptr, 2);
  engine.RunFrames(2, 0.1);
  rig.ActiveCamera(normal, BlendStyle::Cut, nullptr, 2);
  engine.RunFrames(2, 0.1);
  EXPECT_EQ(cut->priority, 1);
  EXPECT_EQ(normal->priority, 100);
  EXPECT_EQ(rig.Brain->ActiveVirtualCamera(), normal);
}

TEST_F(CameraManagerTest, NormalTargetsFollowWithOffset) {
  auto* model = GameObject::Create("Model");
  auto* attach = GameObject::Create("CamAttach", &model->transform());
  normal->transform().SetPosition({0, 10, -10});
  // The offset (0, 10, -10) is taken here, before the model moves. Moving the model by 5 along x
  // carries its child along, and the camera ends at (5, 10, -10).
  rig.SetNormalTarget(&model->transform(), &attach->transform());
  model->transform().SetPosition({5, 0, 0});
  engine.Frame(0.1);
  EXPECT_TRUE(NearlyEqual(normal->transform().position(), {5, 10, -10}));
}

}  // namespace
