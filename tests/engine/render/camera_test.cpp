/*
 * Checks how a Camera maps world points to the screen and viewport, casts rays back from the
 * screen, and is chosen as the main camera. The fixture gives the tests one untagged camera and a
 * 960 x 540 screen. Projections from the origin are compared with hand-worked points, while moved
 * and turned cameras are checked by their target or by a round trip through a ray. Screen x and y
 * are pixels from the bottom left corner, and z is the depth in front of the camera.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// At depth d the perspective view reaches d * kTan30 above and below its axis.
constexpr float kTan30 = 0.57735027f;  // tan(60 deg / 2)

struct CameraTest : ::testing::Test {
  void SetUp() override {
    engine.screenWidth = 960;
    engine.screenHeight = 540;
    // Pose, field of view and size are left alone, so the hand-worked points depend on the
    // defaults listed at ProjectionCase.
    cam = GameObject::Create("Cam")->AddComponent<Camera>();
  }
  Engine engine;
  Camera* cam = nullptr;
};

void ExpectNear(Vec3 got, Vec3 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

struct ProjectionCase {
  const char* what;
  bool orthographic;
  Vec3 world;
  Vec3 screen;  // worked out by hand for 960 x 540, fov 60, size 5, camera at the origin
};

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, WorldToScreenMatchesHandComputedPoints) {
  const auto& c = GetParam();
  cam->orthographic = c.orthographic;
  ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  Vec3 v = cam->WorldToViewportPoint(c.world);
  // Viewport x and y are the pixels divided by the screen size, while depth stays as it is: {480,
  // 405, 2} becomes {0.5, 0.75, 2}.
  ExpectNear(v, {c.screen.x / 960, c.screen.y / 540, c.screen.z});
}

// Width over height, which turns half the view's height into half its width.
const float kAspect = 960.0f / 540.0f;
// For "half way up, nearer" the view's half height at depth 2 is 2 * kTan30; the point sits at
// half of that, so y is 270 + 0.5 * 270 = 405. In the orthographic cases the half height is 5 at
// each depth, so y = 5 meets the top edge even at depth 50.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(
        ProjectionCase{"straight ahead", false, {0, 0, 10}, {480, 270, 10}},
        ProjectionCase{"top edge", false, {0, 10 * kTan30, 10}, {480, 540, 10}},
        ProjectionCase{"right edge", false, {10 * kTan30 * kAspect, 0, 10}, {960, 270, 10}},
        ProjectionCase{"bottom left corner", false, {-4 * kTan30 * kAspect, -4 * kTan30, 4}, {0, 0, 4}},
        ProjectionCase{"half way up, nearer", false, {0, 0.5f * 2 * kTan30, 2}, {480, 405, 2}},
        ProjectionCase{"ortho ahead", true, {0, 0, 3}, {480, 270, 3}},
        ProjectionCase{"ortho top edge ignores depth", true, {0, 5, 50}, {480, 540, 50}},
        ProjectionCase{"ortho right edge", true, {5 * kAspect, 0, 1}, {960, 270, 1}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest accepts letters, digits and underscores in these names, so "top edge" becomes
      // "top_edge". Names must also be unique, so two cases must not differ in punctuation alone.
      // The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(CameraTest, TurnedAndMovedCameraSeesItsTargetInTheCentre) {
  cam->transform().SetPosition({0, 10, -10});
  cam->transform().LookAt({0, 0, 0});
  // The target is 10 below and 10 in front, so its depth is the full distance, the root of 100 +
  // 100.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {480, 270, std::sqrt(200.0f)});
  // Something above the target shows higher up, something to the camera's right further right.
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 270);
  // right() is a direction used here as a point: added to the target at the origin, it lies one
  // unit to the camera's right.
  EXPECT_GT(cam->WorldToScreenPoint(cam->transform().right()).x, 480);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
  EXPECT_LT(cam->WorldToScreenPoint({1, 1, -5}).z, 0);
  // This point has depth 0, where a plain perspective divide would give infinity, so the test asks
  // for finite values and no particular ones.
  Vec3 onPlane = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(CameraTest, ScreenPointToRayIsTheInverseOfWorldToScreenPoint) {
  cam->transform().SetPosition({3, 4, -8});
  cam->transform().SetEulerAngles({20, -35, 0});
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    // The points are in camera space with positive z, so they stay in front of the camera whatever
    // its pose.
    for (Vec3 local : {Vec3{0, 0, 5}, Vec3{1, -2, 7}, Vec3{-3, 1.5f, 12}, Vec3{0.2f, 0.1f, 40}}) {
      Vec3 world = cam->transform().TransformPoint(local);
      Vec3 screen = cam->WorldToScreenPoint(world);
      Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-4f);
      Vec3 toPoint = world - ray.origin;
      // With a unit direction the dot product is the distance along the ray, and GetPoint(along)
      // is the point of the ray nearest to world.
      float along = Dot(toPoint, ray.direction);
      EXPECT_GT(along, 0) << "point lies ahead of the ray";
      EXPECT_LT(Distance(ray.GetPoint(along), world), 1e-3f) << "ortho " << ortho;
      // The ray starts on the near plane.
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    }
  }
}

TEST_F(CameraTest, ScreenCentreRayRunsAlongForwardAndFollowsScreenSize) {
  // The screen changes after the camera was made, so the aspect must follow the engine's present
  // size: 400 / 800 = 0.5.
  engine.screenWidth = 400;
  engine.screenHeight = 800;
  cam->transform().SetEulerAngles({0, 90, 0});
  Ray ray = cam->ScreenPointToRay({200, 400, 0});
  EXPECT_TRUE(NearlyEqual(ray.direction, cam->transform().forward()));
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  ExpectNear(cam->WorldToScreenPoint(cam->transform().forward() * 10.0f), {200, 400, 10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras do not count";

  // The unsuitable cameras are created first, so a search that ignored the enabled or active flag
  // would return one of them.
  auto* disabled = GameObject::Create("Disabled")->AddComponent<Camera>();
  disabled->gameObject().SetTag("MainCamera");
  disabled->SetEnabled(false);
  auto* inactive = GameObject::Create("Inactive")->AddComponent<Camera>();
  inactive->gameObject().SetTag("MainCamera");
  inactive->gameObject().SetActive(false);
  // A parent without a camera shows that the search also reaches child objects.
  GameObject* rig = GameObject::Create("Rig");
  auto* nested = GameObject::Create("Nested", &rig->transform())->AddComponent<Camera>();
  nested->gameObject().SetTag("MainCamera");
  auto* later = GameObject::Create("Later")->AddComponent<Camera>();
  later->gameObject().SetTag("MainCamera");

  EXPECT_EQ(Camera::main(), nested);
  Destroy(&nested->gameObject());
  // No frame has run since Destroy, yet the destroyed camera is already passed over.
  EXPECT_EQ(Camera::main(), later);
  disabled->SetEnabled(true);
  // It was enabled last but comes before later, so the order does not follow the time of enabling.
  EXPECT_EQ(Camera::main(), disabled);
}

}  // namespace
