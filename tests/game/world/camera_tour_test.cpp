/*
 * Sends the camera on tours to points and characters and checks where it looks over time. A tour
 * moves a helper object that the normal camera follows, and AutoFollow stays true until the camera
 * is back with the player. The tours run as routines over engine frames, so a test starts one,
 * runs some seconds and samples the result. The callback comes before the tour ends, at a moment
 * that depends on the kind of tour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/frame/ienumerator_tool.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"

using namespace engine;
using game::CameraManager;

namespace {

// The routine host, the cameras and the player links are set up before the first frame, so a test
// can start a tour at once. Frames last 0.01 s, which makes the 0.05 s tolerances five frames
// wide.
struct CameraTourTest : ::testing::Test {
  void SetUp() override {
    GameObject::Create("IEnumeratorTool")->AddComponent<game::IEnumeratorTool>();
    auto* all = GameObject::Create("AllCameras");
    auto* main = GameObject::Create("Main Camera", &all->transform());
    main->AddComponent<Camera>();
    main->AddComponent<kit::CameraBrain>();
    normal = GameObject::Create("InGameCamera", &all->transform())->AddComponent<kit::VirtualCamera>();
    normal->fieldOfView = 40;
    player = GameObject::Create("Chef");
    GameObject::Create("CamAttach", &player->transform());
    auto& s = game::SceneLinks::Current();
    s.playerModelRoot = [this] { return &player->transform(); };
    s.handbookRefreshShowTime = [](float) {};
    CameraManager::Instance().Init();
    engine.Frame(dt);
  }
  // Runs frames until `seconds` of game time from now, calling `each` after every frame.
  void Run(double seconds) { engine.RunSeconds(seconds, dt); }
  // With nothing to follow it gives a point far from those the tests expect, so a comparison fails
  // instead of reading through null.
  Vec3 Target() const { return normal->follow ? normal->follow->position() : Vec3{-99, -99, -99}; }

  static constexpr double dt = 1.0 / 100;
  Engine engine;
  game::Scene scene;
  kit::VirtualCamera* normal = nullptr;
  GameObject* player = nullptr;
};

// The approach takes 0.8 s and the narrowing from 40 to 32 another 0.8 s, hence the callback at
// 1.6 s. The hold of 2 s counts from the arrival: 0.8 + 2 = 2.8 s, and the way back ends at 3.6 s,
// before the last check at 3.8 s.
TEST_F(CameraTourTest, PointTourCallsBackWhenNarrowingEnds) {
  double calledAt = -1;
  double start = engine.time();
  scene.StartAutoCameraFollow({8, 0, 0}, nullptr, [&] { calledAt = engine.time() - start; }, false, 2);
  EXPECT_TRUE(CameraManager::Instance().AutoFollow());
  Run(1.0);
  EXPECT_TRUE(NearlyEqual(Target(), {8, 0, 0}, 1e-3f));
  Run(1.0);
  EXPECT_NEAR(calledAt, 1.6, 0.05);
  EXPECT_NEAR(normal->fieldOfView, 32, 1e-3);
  Run(1.8);  // hold ends at 2.8 s, back at the player 0.8 s later
  EXPECT_FALSE(CameraManager::Instance().AutoFollow());
  EXPECT_EQ(normal->lookAt.Get(), &player->transform());
  EXPECT_EQ(normal->follow->gameObject().name(), "CamAttach");
  EXPECT_NEAR(normal->fieldOfView, 40, 1e-3);
}

// Without a narrowing step the callback already comes on arrival, at 0.8 s. The staff member moves
// during the hold, which shows that the tour reads the position anew and not just once at the
// start.
TEST_F(CameraTourTest, CharacterTourCallsBackWhenApproachEnds) {
  auto* staff = GameObject::Create("Cook");
  staff->transform().SetPosition({0, 0, 6});
  double calledAt = -1;
  double start = engine.time();
  scene.StartAutoCameraFollow({}, &staff->transform(), [&] { calledAt = engine.time() - start; }, false, 2);
  Run(1.2);
  EXPECT_NEAR(calledAt, 0.8, 0.05);
  staff->transform().SetPosition({3, 0, 6});  // the tour keeps following it
  Run(0.2);
  EXPECT_TRUE(NearlyEqual(Target(), {3, 0, 6}, 1e-3f));
  EXPECT_NEAR(normal->fieldOfView, 40, 1e-3) << "no zoom unless asked";
  Run(2.5);
  EXPECT_FALSE(CameraManager::Instance().AutoFollow());
}

// Two points take 2 * 3 + 1 = 7 s. The samples at 1.55 s and 4.55 s lie one 3 s step apart, each
// with the camera resting on its point.
TEST_F(CameraTourTest, ListTourLastsThreeSecondsPerPointAndOne) {
  scene.StartAutoCameraFollowList({{5, 0, 0}, {0, 0, 5}});
  Run(1.55);
  EXPECT_TRUE(NearlyEqual(Target(), {5, 0, 0}, 1e-2f));
  Run(3.0);  // 4.55 s
  EXPECT_TRUE(NearlyEqual(Target(), {0, 0, 5}, 1e-2f));
  EXPECT_TRUE(CameraManager::Instance().AutoFollow());
  Run(2.5);  // 7.05 s
  EXPECT_FALSE(CameraManager::Instance().AutoFollow());
  EXPECT_EQ(normal->lookAt.Get(), &player->transform());
}

TEST_F(CameraTourTest, TourWhoseTargetGoesWithTheSceneEndsQuietly) {
  bool called = false;
  scene.StartAutoCameraFollow({8, 0, 0}, nullptr, [&] { called = true; }, true, 2);
  // At 0.3 s the approach is still under way, so the callback is still due when the target goes.
  Run(0.3);
  GameObject* target = GameObject::Find("CameraTourTarget");
  ASSERT_NE(target, nullptr);
  Destroy(target);  // as the scene's unload would
  Run(3.0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(CameraManager::Instance().AutoFollow());

  scene.StartAutoCameraFollowList({{5, 0, 0}});
  Run(0.5);
  Destroy(GameObject::Find("CameraTourTarget"));
  // A list of one point would last 3 + 1 = 4 s, so 5 s run past each step that could still touch
  // the target.
  Run(5.0);  // the sequence stops with its target; nothing runs on the destroyed object
}

TEST_F(CameraTourTest, EmptyListDoesNothing) {
  scene.StartAutoCameraFollowList({});
  EXPECT_FALSE(CameraManager::Instance().AutoFollow());
}

}  // namespace
