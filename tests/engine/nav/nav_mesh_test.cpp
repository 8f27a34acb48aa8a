/*
 * Builds navigation meshes from small hand-made inputs and checks what Snap and FindPath answer on
 * them. The snapping and path tests share the one mesh of TestStreet, while the obstacle, slope
 * and bad-input tests build their own with TestNavSettings. Walkability is not read directly: it
 * is inferred from whether Snap finds a point and how far that point lies from the probe.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "nav_test_scene.h"

namespace engine {
namespace {

using test::AddFloor;
using test::TestNavSettings;
using test::TestStreet;

// Sums the straight legs between neighbouring corners; a path with no corner or a single one has
// length 0.
float PathLength(const std::vector<Vec3>& corners) {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
  return length;
}

TEST(NavMesh, BuildsTheTestStreet) {
  ASSERT_NE(TestStreet(), nullptr);
  EXPECT_GT(TestStreet()->polygonCount(), 0);
}

TEST(NavMesh, SnapsPointsOntoTheFloor) {
  const NavMesh& mesh = *TestStreet();
  struct Case {
    Vec3 probe;
    bool found;
    Vec3 expected;  // checked in x, z; y is the floor
    // Open floor must match to 0.01. Where the answer lies on the edge of the mesh, 0.25 allows a
    // little over one 0.2 m cell of rounding.
    float tolerance;
  } cases[] = {
      {{3, 1.0f, 2}, true, {3, 0, 2}, 0.01f},          // above the floor
      {{-6, -0.5f, -1}, true, {-6, 0, -1}, 0.01f},     // just under it
      {{-9.9f, 0, 0}, true, {-9.6f, 0, 0}, 0.25f},     // in the wall margin: pulled in by the radius
      {{0, 0, 0}, true, {1.4f, 0, 0}, 0.25f},          // inside the box: to its nearest free side
      {{50, 0, 50}, false, {}, 0},                     // far off the mesh
      {{3, 10, 2}, false, {}, 0},                      // far above it
      {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "probe " << c.probe.x << "," << c.probe.y << "," << c.probe.z);
    auto snapped = mesh.Snap(c.probe);
    // An ASSERT, because the checks below dereference the result; a mismatch ends the whole test,
    // not just this case.
    ASSERT_EQ(snapped.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(snapped->y, 0.0f, 0.15f);
    // The centre of the box is equally near its two x sides, so either 1.4 or -1.4 is right (half
    // width 1 plus the 0.4 radius) and the sign is ignored.
    if (c.probe.x == 0) {
      EXPECT_NEAR(std::abs(snapped->x), c.expected.x, c.tolerance);
    } else {
      EXPECT_NEAR(snapped->x, c.expected.x, c.tolerance);
    }
    EXPECT_NEAR(snapped->z, c.expected.z, c.tolerance);
  }
}

TEST(NavMesh, PathGoesAroundTheObstacle) {
  NavPath path = TestStreet()->FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // A detour needs the start, at least one turn and the end.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_TRUE(NearlyEqual(path.corners.back(), path.target));
  EXPECT_NEAR(path.corners.front().x, -5, 1e-3f);
  EXPECT_NEAR(path.corners.back().x, 5, 1e-3f);
  // Around the box through one of the side gaps, well over the straight 10 m.
  EXPECT_GT(PathLength(path.corners), 12.0f);
  // The tested area is the box grown by 0.3, a little less than the 0.4 radius, so corners that
  // hug the carved edge still pass.
  for (Vec3 c : path.corners) {
    bool insideBox = std::abs(c.x) < 1.3f && std::abs(c.z) < 3.3f;
    EXPECT_FALSE(insideBox) << c.x << "," << c.z;
  }
}

TEST(NavMesh, PathToAnIslandIsPartial) {
  NavPath path = TestStreet()->FindPath({-5, 0, 0}, {13.5f, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  // The target is the island point; the path ends at the edge of the street nearest to it.
  EXPECT_NEAR(path.target.x, 13.5f, 0.01f);
  // The street's floor ends at x = 10 and the radius takes off 0.4, so the last corner should lie
  // near 9.6.
  EXPECT_LT(path.corners.back().x, 10.0f);
  EXPECT_GT(path.corners.back().x, 9.0f);
}

TEST(NavMesh, PathOffTheMeshIsInvalid) {
  const NavMesh& mesh = *TestStreet();
  // Tries an end off the mesh first as the target and then as the start; either one must spoil the
  // whole path.
  for (auto [from, to] : {std::pair{Vec3{-5, 0, 0}, Vec3{100, 0, 100}}, std::pair{Vec3{100, 0, 100}, Vec3{-5, 0, 0}}}) {
    NavPath path = mesh.FindPath(from, to);
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
  }
}

TEST(NavMesh, ObstaclesCarveTheirFootprint) {
  struct Case {
    const char* name;
    // Centre, half extents and rotation. With half extents of 1, a box turned 45 degrees reaches
    // 1.414 along x, so a probe at 1.5 is still within the radius of its corner.
    NavBox box;
    Vec3 probe;
    bool walkable;
  } cases[] = {
      {"under an axis-aligned box", {{0, 1, 0}, {1, 1, 1}, Quat::Identity()}, {0, 0, 0}, false},
      {"near its corner, within the radius", {{0, 1, 0}, {1, 1, 1}, Quat::Identity()}, {1.1f, 0, 1.1f}, false},
      {"beside an axis-aligned box, beyond the radius", {{0, 1, 0}, {1, 1, 1}, Quat::Identity()}, {1.5f, 0, 0}, true},
      {"beside a box turned 45 degrees", {{0, 1, 0}, {1, 1, 1}, Quat::AngleAxis(45, Vec3::Up())}, {1.3f, 0, 1.3f}, true},
      {"on the axis of the turned box", {{0, 1, 0}, {1, 1, 1}, Quat::AngleAxis(45, Vec3::Up())}, {1.5f, 0, 0}, false},
      {"under a box hanging below head height", {{0, 2.2f, 0}, {1, 0.5f, 1}, Quat::Identity()}, {0, 0, 0}, false},
      {"under a box well above head height", {{0, 4.0f, 0}, {1, 0.5f, 1}, Quat::Identity()}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshInput in;
    AddFloor(in, -4, -4, 4, 4);
    in.obstacles.push_back(c.box);
    auto mesh = NavMesh::Build(in, TestNavSettings());
    ASSERT_NE(mesh, nullptr);
    auto snapped = mesh->Snap(c.probe);
    ASSERT_TRUE(snapped.has_value());
    // The floor around the box keeps some walkable area, so Snap succeeds in both kinds of case.
    // What tells them apart is the sideways move: almost none on walkable ground, a clear shift
    // out of a carved footprint.
    float moved = std::hypot(snapped->x - c.probe.x, snapped->z - c.probe.z);
    if (c.walkable) {
      EXPECT_LT(moved, 0.05f);
    } else {
      EXPECT_GT(moved, 0.1f);
    }
  }
}

TEST(NavMesh, SteepOrSolidTrianglesAreNotWalkable) {
  NavMeshInput in;
  // A plain floor is needed as well, since a build with nothing walkable returns null.
  AddFloor(in, -4, -4, 4, 4);
  // A steep ramp and a flat roof marked as not walkable, both off to the side of the floor.
  in.AddQuad({6, 0, -1}, {6, 0, 1}, {7, 3, 1}, {7, 3, -1});
  // The last argument marks the quad as not walkable; it is flat, so its slope alone would not
  // rule it out.
  in.AddQuad({-9, 0.5f, -1}, {-9, 0.5f, 1}, {-7, 0.5f, 1}, {-7, 0.5f, -1}, false);
  auto mesh = NavMesh::Build(in, TestNavSettings());
  ASSERT_NE(mesh, nullptr);
  auto onRamp = mesh->Snap({6.5f, 1.5f, 0});
  // The ramp climbs 3 over a run of 1, about 72 degrees. Snap may find nothing or a point
  // elsewhere, but not one on the ramp beside the probe.
  EXPECT_TRUE(!onRamp || Distance(*onRamp, {6.5f, 1.5f, 0}) > 0.5f);
  EXPECT_FALSE(mesh->Snap({-8, 0.5f, 0}).has_value());
}

TEST(NavMesh, BadInputFailsWithALoggedError) {
  // Has to exist before the first build so that it catches the messages counted at the end.
  LogCapture log;
  NavMeshInput empty;
  EXPECT_EQ(NavMesh::Build(empty), nullptr);

  NavMeshInput walls;
  walls.AddQuad({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0});  // vertical: nothing to stand on
  EXPECT_EQ(NavMesh::Build(walls), nullptr);

  NavMeshInput broken;
  float nan = std::numeric_limits<float>::quiet_NaN();
  broken.triangles.push_back({{nan, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  AddFloor(broken, -2, -2, 2, 2);
  EXPECT_NE(NavMesh::Build(broken, TestNavSettings()), nullptr);  // the rest still builds

  NavMeshSettings bad = TestNavSettings();
  // The same input has just built with good settings, so a failure here is down to the cell size.
  bad.cellSize = 0;
  EXPECT_EQ(NavMesh::Build(broken, bad), nullptr);

  NavMeshInput huge;
  // Two million metres a side at 0.2 m cells would be ten million cells along each axis, which
  // must be refused.
  AddFloor(huge, -1e6f, -1e6f, 1e6f, 1e6f);
  EXPECT_EQ(NavMesh::Build(huge, TestNavSettings()), nullptr);

  // The empty, vertical, zero-cell and huge inputs make four failures. The input with the NaN
  // triangle is not among them, since it builds without that triangle and is covered by the next
  // check.
  EXPECT_EQ(log.Count("NavMesh: build failed"), 4u);
  EXPECT_TRUE(log.Contains("non-finite"));
}

}  // namespace
}  // namespace engine
