/*
 * Checks the curve at both ends and at two inner points; at t = 0.25 the weights are 0.75² =
 * 0.5625, 2 · 0.25 · 0.75 = 0.375 and 0.25² = 0.0625.
 */
#include <gtest/gtest.h>

#include "game/frame/path_utility.h"

using engine::Vec3;
using game::PathUtility;

namespace {

TEST(PathUtilityTest, QuadraticBezier) {
  const Vec3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, -8};
  struct Case {
    float t;
    Vec3 point;
  };
  for (Case c : {Case{0, p0}, Case{1, p2}, Case{0.5f, p0 / 4 + p1 / 2 + p2 / 4},
                 Case{0.25f, p0 * 0.5625f + p1 * 0.375f + p2 * 0.0625f}})
    EXPECT_TRUE(NearlyEqual(PathUtility::Bezier_2(p0, p1, p2, c.t), c.point, 1e-5f)) << c.t;
}

}  // namespace
