/*
 * Checks that the renderer's matrices agree with the engine's camera and keep to the rules of
 * projection and of normals. Each camera case projects one world point twice, once by the camera's
 * own viewport call and once through Ndc, and compares the two. The plain tests then feed the
 * matrices points whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "desktop/matrix.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

using namespace engine;
using desktop::Mat4;

namespace {

// GL's normalised device coordinates for a world point, through the matrices the renderer uses.
Vec3 Ndc(const Camera& c, Vec3 world) {
  const Transform& t = c.transform();
  Mat4 proj = c.orthographic ? Mat4::Orthographic(c.orthographicSize, c.aspect(), c.nearClipPlane, c.farClipPlane)
                             : Mat4::Perspective(c.fieldOfView, c.aspect(), c.nearClipPlane, c.farClipPlane);
  // The view matrix acts first and takes the world point into camera space, then the projection
  // acts on that. Swapping the factors would project world coordinates.
  return (proj * Mat4::View(t.position(), t.rotation())).TransformPoint(world);
}

struct ProjectionCase {
  bool orthographic;
  Vec3 cameraPos, cameraEuler, world;
};

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

// What the renderer draws must land where the engine's camera says the point is on screen, or
// clicks on the world would miss what the player sees.
TEST_P(ProjectionTest, MatchesTheEngineCameraViewport) {
  const ProjectionCase& pc = GetParam();
  Engine eng;
  eng.screenWidth = 960;
  eng.screenHeight = 540;
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition(pc.cameraPos);
  cam->transform().SetRotation(Quat::Euler(pc.cameraEuler));
  Camera* c = cam->AddComponent<Camera>();
  c->orthographic = pc.orthographic;
  c->fieldOfView = 50;

  Vec3 vp = c->WorldToViewportPoint(pc.world);
  Vec3 ndc = Ndc(*c, pc.world);
  // The viewport runs from 0 to 1 and GL from -1 to 1, so a viewport x of 0.25 must match an x of
  // -0.5 here.
  EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4f);
  EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4f);
  EXPECT_GT(ndc.z, -1.0f) << "in front of the near plane";
  EXPECT_LT(ndc.z, 1.0f) << "before the far plane";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectionTest,
                         ::testing::Values(ProjectionCase{false, {0, 9, -13}, {35, 0, 0}, {-6, 0.9f, 0}},
                                           ProjectionCase{false, {2, 1, 3}, {10, -120, 5}, {-4, 0, -1}},
                                           ProjectionCase{true, {0, 10, 0}, {90, 0, 0}, {3, 0, -2}},
                                           ProjectionCase{true, {1, 2, -8}, {0, 30, 0}, {2, 1, 1}}));

TEST(MatrixTest, NearAndFarPlanesMapToTheDepthRangeEnds) {
  Mat4 p = Mat4::Perspective(60, 1.5f, 0.5f, 100);
  EXPECT_NEAR(p.TransformPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.TransformPoint({0, 0, 100}).z, 1.0f, 1e-3f);
  // Half the height is 5 and the aspect 2, so half the width is 10: the point (10, 5) is the top
  // right corner and must land on (1, 1).
  Mat4 o = Mat4::Orthographic(5, 2, 1, 21);
  EXPECT_NEAR(o.TransformPoint({10, 5, 1}).x, 1.0f, 1e-5f);
  EXPECT_NEAR(o.TransformPoint({10, 5, 1}).y, 1.0f, 1e-5f);
  EXPECT_NEAR(o.TransformPoint({0, 0, 21}).z, 1.0f, 1e-5f);
}

TEST(MatrixTest, TrsAndNormalMatrixKeepNormalsPerpendicularUnderUnevenScale) {
  Quat r = Quat::Euler({20, 40, 0});
  Vec3 s{4, 1, 0.5f};
  Mat4 m = Mat4::TRS({1, 2, 3}, r, s);
  // A slanted face of the unit box: its edge in the surface, and its normal.
  Vec3 edge{1, -1, 0}, normal = Vec3{1, 1, 0}.Normalized();
  // Subtracting the moved origin takes the translation out and leaves a direction. Before rotation
  // the edge (1, -1, 0) becomes (4, -1, 0).
  Vec3 worldEdge = m.TransformPoint(edge) - m.TransformPoint({0, 0, 0});
  // Scaled like a point, the normal would lie along (4, 1, 0), and its dot with (4, -1, 0) is 15.
  // Divided by the scale it lies along (0.25, 1, 0), which gives 0. The nine numbers are read
  // column by column.
  auto n = desktop::NormalMatrix(r, s);
  Vec3 worldNormal{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z, n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                   n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
  EXPECT_NEAR(Dot(worldEdge, worldNormal), 0.0f, 1e-4f);
  EXPECT_TRUE(NearlyEqual(m.TransformPoint({0, 0, 0}), {1, 2, 3}));
}

}  // namespace
