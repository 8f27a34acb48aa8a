#pragma once
// Curves for items flying through the air.
#include "engine/math.h"

namespace game {

class PathUtility {
 public:
  // The quadratic Bezier point, as a blend of the two blends of neighbouring points.
  static engine::Vec3 Bezier_2(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    float u = 1.0f - t;
    return (p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t;
  }
};

}  // namespace game
