/*
 * Checks that rotations survive conversion to Euler angles and back, and that look rotations turn
 * forward onto the given direction.
 */
#include <gtest/gtest.h>

#include "engine/math.h"

using namespace engine;

TEST(Quat, EulerRoundTrip) {
  const Vec3 cases[] = {{0, 90, 0}, {30, 45, 0}, {0, 0, 60}, {10, 200, 20}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Rotations are compared, not angles, because different Euler triples can describe the same
    // rotation.
    EXPECT_LT(Angle(q, back), 0.1f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Quat, LookRotationFacesTarget) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0.3f, 0.2f, -1}};
  for (Vec3 d : dirs) {
    Vec3 f = Quat::LookRotation(d) * Vec3::Forward();
    EXPECT_TRUE(NearlyEqual(f, d.Normalized(), 1e-4f));
  }
}
