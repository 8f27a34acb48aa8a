#pragma once
// World-space collision shapes and the queries between them. Every shape is a convex core (a box, a
// point or a segment) grown by a radius, so spheres and capsules share one set of distance tests.
#include "engine/math.h"

namespace engine {

struct Bounds {
  Vec3 min, max;
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Bounds Expanded(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
};

struct Shape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  // Box: centre, rotation and half extents. Sphere: `a` with `radius`. Capsule: segment a-b with `radius`.
  Vec3 center;
  Quat rotation;
  Vec3 half;
  Vec3 a, b;
  float radius = 0;

  static Shape Box(Vec3 center, Quat rotation, Vec3 half);
  static Shape Sphere(Vec3 center, float radius);
  static Shape Capsule(Vec3 a, Vec3 b, float radius);

  Bounds GetBounds() const;
};

// Nearest points of two shapes' surfaces. `depth` > 0 means they overlap by that much; `normal`
// points from `other` towards `self` (the way to push `self` out).
struct Contact {
  float depth = 0;
  Vec3 normal{0, 1, 0};
};

bool Overlaps(const Shape& s, const Shape& t);
// Separation of a sphere or capsule `self` from `other`; false when their surfaces are further
// apart than `margin`.
bool ContactOf(const Shape& self, const Shape& other, float margin, Contact& out);
// Entry distance of a ray (unit direction) into the shape; false when it misses within maxDistance
// or starts inside.
bool RaycastShape(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal);

}  // namespace engine
