// Where guide markers go: on-screen tests, the edge arrow's place and pointer, and its angle.
#include "game/ui/guide_markers.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace game {
namespace {

using markers::Bounds;

struct MarkerGeometry : ::testing::Test {
  void SetUp() override {
    auto* go = engine::GameObject::Create("Camera");
    camera = go->AddComponent<engine::Camera>();
  }
  engine::Engine engine;
  engine::Camera* camera = nullptr;
};

TEST_F(MarkerGeometry, OnScreenMeansInFrontAndStrictlyInsideTheView) {
  struct Case {
    engine::Vec3 point;
    bool inScreen;
  };
  const Case cases[] = {
      {{0, 0, 10}, true},     // straight ahead
      {{0, 0, -10}, false},   // behind, though it projects to the centre
      {{100, 0, 10}, false},  // far to the right
      {{0, -100, 10}, false}, // far below
      {{1, 1, -10}, false},   // behind, projecting inside the view
  };
  for (const Case& c : cases)
    EXPECT_EQ(markers::IsInScreen(*camera, c.point), c.inScreen) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST_F(MarkerGeometry, ATargetBehindTheCameraIsMirroredOffTheScreen) {
  engine::Vec3 ahead = markers::EdgeScreenPoint(*camera, {1, 1, 10});
  EXPECT_GT(ahead.x, 0);
  EXPECT_GT(ahead.y, 0);
  engine::Vec3 behind = markers::EdgeScreenPoint(*camera, {1, 1, -10});
  engine::Vec3 raw = camera->WorldToScreenPoint({1, 1, -10});
  EXPECT_GT(raw.x, 0) << "its plain projection lands inside the screen";
  EXPECT_GT(raw.y, 0);
  EXPECT_FLOAT_EQ(behind.x, -raw.x);
  EXPECT_FLOAT_EQ(behind.y, -raw.y);
  // Clamped into the allowed rectangle that lands on its bottom-left corner.
  Bounds b = markers::GetRectInCanvas({960, 540}, {96, 96}, 50, 100);
  engine::Vec3 pointer{7, 7, 0};
  engine::Vec2 p = markers::GetTipPosInRect({behind.x, behind.y}, b, &pointer);
  EXPECT_FLOAT_EQ(p.x, b.xMin);
  EXPECT_FLOAT_EQ(p.y, b.yMin);
  EXPECT_FLOAT_EQ(pointer.x, -48);
  EXPECT_FLOAT_EQ(pointer.y, -48);
}

TEST(EdgeArrowPlacement, ClampsIntoTheMarginsAndTurnsThePointerOut) {
  Bounds b = markers::GetRectInCanvas({960, 540}, {96, 96}, 50, 100);
  EXPECT_FLOAT_EQ(b.xMin, 98);
  EXPECT_FLOAT_EQ(b.xMax, 862);
  EXPECT_FLOAT_EQ(b.yMin, 148);
  EXPECT_FLOAT_EQ(b.yMax, 392);
  struct Case {
    const char* where;
    engine::Vec2 point, placed;
    engine::Vec3 pointer;
  };
  const Case cases[] = {
      {"inside", {400, 300}, {400, 300}, {7, 7, 0}},
      {"upper right", {2000, 2000}, {862, 392}, {48, 48, 0}},
      {"left, mid height", {-500, 270}, {98, 270}, {-48, 0.5f, 0}},
      {"right, mid height", {1500, 270}, {862, 270}, {48, 0.5f, 0}},
      {"below", {400, -100}, {400, 148}, {0.5f, -48, 0}},
      {"above", {400, 1000}, {400, 392}, {0.5f, 48, 0}},
      {"lower left", {-1, -1}, {98, 148}, {-48, -48, 0}},
      {"upper left", {-1, 900}, {98, 392}, {-48, 48, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    engine::Vec3 pointer{7, 7, 0};
    engine::Vec2 p = markers::GetTipPosInRect(c.point, b, &pointer);
    EXPECT_FLOAT_EQ(p.x, c.placed.x);
    EXPECT_FLOAT_EQ(p.y, c.placed.y);
    EXPECT_FLOAT_EQ(pointer.x, c.pointer.x);
    EXPECT_FLOAT_EQ(pointer.y, c.pointer.y);
    // An arrow marker has no pointer: only the place.
    engine::Vec2 q = markers::GetTipPosInRect(c.point, b, nullptr);
    EXPECT_FLOAT_EQ(q.x, c.placed.x);
  }
  // Wider margins than the area leave one place, never an inverted range.
  Bounds tight = markers::GetRectInCanvas({100, 100}, {96, 96}, 50, 100);
  engine::Vec2 p = markers::GetTipPosInRect({500, 500}, tight, nullptr);
  EXPECT_FLOAT_EQ(p.x, tight.xMin);
}

TEST_F(MarkerGeometry, TheArrowTurnsFromWhereTheScreenCentreMeetsTheGround) {
  camera->transform().SetPosition({0, 10, 0});
  camera->transform().SetEulerAngles({90, 0, 0});  // straight down
  // Without ground the arrow keeps its last angle instead of spinning.
  EXPECT_FLOAT_EQ(markers::GetArrowAngle(*camera, {5, 0, 0}, 33), 33);
  auto* ground = engine::GameObject::Create("Ground");
  ground->SetLayer(engine::Layers::NameToLayer("Ground"));
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
  engine.Frame(1.0 / 30);
  struct Case {
    engine::Vec3 point;
    float current, angle;
  };
  const Case cases[] = {
      {{5, 0, 0}, 0, 0},
      {{0, 0, 5}, 0, 90},
      {{-5, 0, 0}, 0, 180},
      {{-5, 0, 0}, -100, -180},  // the same direction, nearer the current angle
      {{0, 0, -5}, 0, -90},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(markers::GetArrowAngle(*camera, c.point, c.current), c.angle, 1e-3f)
        << c.point.x << "," << c.point.z << " from " << c.current;
}

}  // namespace
}  // namespace game
