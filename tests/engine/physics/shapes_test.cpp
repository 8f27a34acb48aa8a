/*
 * Checks the shape geometry without an Engine: overlaps between pairs, the contact that pushes a
 * round shape out of a box, and rays against single shapes. Overlaps and rays are tables of named
 * cases, each run as a test of its own, while the contact test walks one capsule through several
 * heights above and below a floor. Expected values sit close to the limits, so a small error in a
 * radius, a half extent or a turn changes the result.
 */
#include <gtest/gtest.h>

#include "engine/physics/shapes.h"

using namespace engine;

namespace {

struct OverlapCase {
  // Becomes part of the test's name, so it must be unique in its table and use only letters,
  // digits and underscores.
  const char* name;
  Shape a, b;
  bool overlaps;
};

// Lets GoogleTest print the case by name when it fails, in place of the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

const Quat kTurn45 = Quat::AngleAxis(45, Vec3::Up());
Shape UnitBox(Vec3 at, Quat q = {}) { return Shape::Box(at, q, {0.5f, 0.5f, 0.5f}); }
// The base is the lowest point of the capsule, not the centre of its lower cap. A height of 2 with
// radius 0.5 gives a core from 0.5 to 1.5 above the base; the height must be at least twice the
// radius or the ends swap over.
Shape Upright(Vec3 base, float height, float r) { return Shape::Capsule(base + Vec3{0, r, 0}, base + Vec3{0, height - r, 0}, r); }

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Different kinds of shape can be passed in either order, so both orders must give the same
// answer.
TEST_P(Overlap, AgreesBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

// Some misses would fool a looser test. The sphere by the box corner is 0.4 off on each axis, less
// than its radius of 0.6, but 0.69 from the corner itself. The two crossed boxes have overlapping
// bounds; along the second one's slanted face normal the first reaches 0.854 and the second starts
// at 0.914, which keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Overlap,
    ::testing::Values(
        OverlapCase{"BoxesApart", UnitBox({0, 0, 0}), UnitBox({1.1f, 0, 0}), false},
        OverlapCase{"BoxesTouching", UnitBox({0, 0, 0}), UnitBox({0.99f, 0, 0}), true},
        // Turned 45 degrees, the corner reaches 0.707 out: it meets a box 1.15 away but not 1.25.
        OverlapCase{"TurnedBoxCornerIn", UnitBox({0, 0, 0}, kTurn45), UnitBox({1.15f, 0, 0}), true},
        OverlapCase{"TurnedBoxCornerOut", UnitBox({0, 0, 0}, kTurn45), UnitBox({1.25f, 0, 0}), false},
        OverlapCase{"BoxesCrossedEdgeToEdge", UnitBox({0, 0, 0}, kTurn45),
                    UnitBox({1.0f, 1.0f, 0}, Quat::AngleAxis(45, Vec3::Forward())), false},
        OverlapCase{"SphereNearBoxCornerMisses", UnitBox({0, 0, 0}), Shape::Sphere({0.9f, 0.9f, 0.9f}, 0.6f), false},
        OverlapCase{"SphereOnBoxFace", UnitBox({0, 0, 0}), Shape::Sphere({0, 0.9f, 0}, 0.5f), true},
        OverlapCase{"SphereInsideBox", Shape::Box({0, 0, 0}, {}, {5, 5, 5}), Shape::Sphere({1, 1, 1}, 0.1f), true},
        OverlapCase{"SpheresApart", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({1.01f, 0, 0}, 0.5f), false},
        OverlapCase{"SpheresTouching", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({0.99f, 0, 0}, 0.5f), true},
        OverlapCase{"CapsuleSideOnBox", Upright({0, 0, 0}, 2, 0.5f), UnitBox({0.95f, 1, 0}), true},
        OverlapCase{"CapsuleAboveBox", Upright({0, 1.01f, 0}, 2, 0.5f), UnitBox({0, 0.5f, 0}), false},
        OverlapCase{"CapsuleLyingThroughBox", Shape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), UnitBox({0, 0, 0}), true},
        OverlapCase{"CapsuleLyingAcrossSphere", Shape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f),
                    Shape::Sphere({2, 0.55f, 0}, 0.5f), true},
        OverlapCase{"CapsulesParallelApart", Upright({0, 0, 0}, 2, 0.5f), Upright({1.05f, 0, 0}, 2, 0.5f), false},
        OverlapCase{"CapsulesCrossing", Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
                    Shape::Capsule({0, 0, -1}, {0, 0, 1}, 0.2f), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contact, PushesARoundShapeOutOfABoxTheShortWay) {
  Shape ground = Shape::Box({0, -0.5f, 0}, {}, {10, 0.5f, 10});
  Contact c;
  // Core above the surface: straight up by what the radius sinks in.
  ASSERT_TRUE(ContactOf(Upright({0, -0.2f, 0}, 2, 0.5f), ground, 0, c));
  // The core starts at -0.2 + 0.5 = 0.3 above the surface, so a radius of 0.5 sinks in by 0.2. The
  // normal points from the box to the capsule.
  EXPECT_NEAR(c.depth, 0.2f, 1e-3f);
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);
  // Core sunk into the box: still up, by the whole depth.
  ASSERT_TRUE(ContactOf(Upright({0, -0.7f, 0}, 2, 0.5f), ground, 0, c));
  // The core now starts 0.2 below the surface, and the push must cover that and the radius: 0.2 +
  // 0.5 = 0.7.
  EXPECT_NEAR(c.depth, 0.7f, 1e-3f);
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);
  // Apart by more than the margin: nothing.
  EXPECT_FALSE(ContactOf(Upright({0, 0.2f, 0}, 2, 0.5f), ground, 0.1f, c));
  EXPECT_TRUE(ContactOf(Upright({0, 0.05f, 0}, 2, 0.5f), ground, 0.1f, c));
  // Within the margin a contact is reported although the shapes do not touch, and a negative depth
  // stands for the gap between them.
  EXPECT_LT(c.depth, 0);
}

struct RayCase {
  const char* name;
  Shape shape;
  Ray ray;
  bool hits;
  // This and the normal are compared only in cases that hit.
  float distance;
  Vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayShape : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayShape, EntersAtTheNearSurface) {
  const auto& c = GetParam();
  float d = -1;
  Vec3 n;
  // A ray that starts inside a box counts as a miss, as one of the cases shows, so a hit is always
  // an entry from outside.
  ASSERT_EQ(RaycastShape(c.shape, c.ray, 100, d, n), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(d, c.distance, 1e-3f);
  EXPECT_TRUE(NearlyEqual(n, c.normal, 1e-3f)) << n.x << "," << n.y << "," << n.z;
}

// For the turned box the near corner is at 5 - 0.7071 = 4.2929, and 0.2 to the side the 45 degree
// face lies 0.2 further back, at 4.4929. The capsule seen from above has its top at 2, so a ray
// from 10 travels 8.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShape,
    ::testing::Values(
        RayCase{"BoxFront", UnitBox({0, 0, 5}), {{0, 0, 0}, {0, 0, 1}}, true, 4.5f, {0, 0, -1}},
        RayCase{"TurnedBoxFace", UnitBox({0, 0, 5}, kTurn45), {{0.2f, 0, 0}, {0, 0, 1}}, true, 4.4929f,
                (Vec3{0.7071f, 0, -0.7071f})},
        RayCase{"BoxBehind", UnitBox({0, 0, -5}), {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
        RayCase{"FromInsideABox", UnitBox({0, 0, 0}), {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
        RayCase{"Sphere", Shape::Sphere({0, 0, 5}, 1), {{0, 0, 0}, {0, 0, 1}}, true, 4, {0, 0, -1}},
        RayCase{"SphereMissed", Shape::Sphere({0, 2, 5}, 1), {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
        RayCase{"CapsuleSide", Upright({0, 0, 5}, 2, 0.5f), {{0, 1, 0}, {0, 0, 1}}, true, 4.5f, {0, 0, -1}},
        RayCase{"CapsuleCapFromAbove", Upright({0, 0, 0}, 2, 0.5f), {{0, 10, 0}, {0, -1, 0}}, true, 8, {0, 1, 0}},
        RayCase{"CapsuleMissedBeside", Upright({0, 0, 5}, 2, 0.5f), {{1, 1, 0}, {0, 0, 1}}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
