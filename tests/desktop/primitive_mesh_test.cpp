/*
 * Builds each primitive kind and walks its vertices once, gathering the bounds and checking the
 * normals on the way. The bounds are then compared with the case's expected corners, so a mesh of
 * the wrong size, off centre or turned inside out fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/primitive_mesh.h"

using namespace engine;

namespace {

struct MeshCase {
  PrimitiveMesh kind;
  Vec3 min, max;  // the mesh's bounds in its own space
};

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, HasTheUnitSizeAndOutwardNormals) {
  const MeshCase& mc = GetParam();
  desktop::MeshData m = desktop::BuildPrimitive(mc.kind);
  ASSERT_FALSE(m.vertices.empty());
  // Vertices come as a plain triangle list, three to a triangle, so a remainder would mean a
  // broken last triangle.
  ASSERT_EQ(m.vertices.size() % 3, 0u);
  // The bounds start inside out, so the first vertex replaces both corners.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
    // Closed shapes around the origin: a normal never points back toward the centre (a ring's
    // inner side faces its hole, so it is left out).
    if (mc.kind != PrimitiveMesh::Plane && mc.kind != PrimitiveMesh::Torus) {
      // A box corner at (0.5, 0.5, 0.5) with normal (0, 1, 0) gives 0.5; an inward normal would
      // give -0.5. The small allowance absorbs rounding where the two are perpendicular.
      EXPECT_GE(Dot(v.normal, v.position), -1e-4f);
    }
  }
  EXPECT_TRUE(NearlyEqual(lo, mc.min, 1e-3f)) << lo.x << " " << lo.y << " " << lo.z;
  EXPECT_TRUE(NearlyEqual(hi, mc.max, 1e-3f)) << hi.x << " " << hi.y << " " << hi.z;
}

// Cylinder and capsule are two units tall, the other solids at most one. The plane has no
// thickness, and File is expected to fill the same bounds as the box.
INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest,
                         ::testing::Values(MeshCase{PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           MeshCase{PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           MeshCase{PrimitiveMesh::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                           MeshCase{PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{PrimitiveMesh::Torus, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
                                           MeshCase{PrimitiveMesh::File, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}));

}  // namespace
