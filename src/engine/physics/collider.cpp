/*
 * Derives world shapes for colliders from their transform and local sizes, using absolute values
 * so that mirrored scales still give positive extents. A collider being destroyed removes itself
 * from the physics that lists it.
 */
#include "engine/physics/collider.h"

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
Vec3 AbsVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::~Collider() {
  if (registeredIn_) registeredIn_->Forget(this);
}

GameObject* Collider::attachedBody() const { return Physics::BodyOf(*this); }

Shape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  return Shape::Box(t.TransformPoint(center), t.rotation(), Scale(AbsVec(t.lossyScale()), AbsVec(size)) * 0.5f);
}

Shape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  Vec3 s = AbsVec(t.lossyScale());
  // The largest axis scale wins, keeping the sphere round: radius 0.5 under scale {1, 3, 2}
  // becomes 1.5.
  return Shape::Sphere(t.TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

Shape CapsuleShape(const Transform& t, Vec3 center, float radius, float height, int direction) {
  Vec3 s = AbsVec(t.lossyScale());
  direction = std::clamp(direction, 0, 2);
  Vec3 axis = direction == 0 ? Vec3::Right() : direction == 1 ? Vec3::Up() : Vec3::Forward();
  float along = direction == 0 ? s.x : direction == 1 ? s.y : s.z;
  float across = direction == 0 ? std::max(s.y, s.z) : direction == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::fabs(radius) * across;
  // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 leave 0.5. A
  // radius above half the height clamps this to 0, giving a sphere.
  float halfCore = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
  Vec3 c = t.TransformPoint(center);
  Vec3 w = t.rotation() * axis;
  return Shape::Capsule(c - w * halfCore, c + w * halfCore, r);
}

Shape CapsuleCollider::WorldShape() const { return CapsuleShape(transform(), center, radius, height, direction); }

}  // namespace engine
