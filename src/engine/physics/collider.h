#pragma once
// Collider components (box, sphere, capsule) and the kinematic Rigidbody that marks a moving body.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/shapes.h"

namespace engine {

class Physics;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center;  // local

  // The shape in world space, from the transform's position, rotation and lossy scale.
  virtual Shape WorldShape() const = 0;
  Bounds bounds() const { return WorldShape().GetBounds(); }
  // The object whose CharacterController or Rigidbody this collider moves with (the nearest such
  // ancestor-or-self); null for a static collider.
  GameObject* attachedBody() const;

 private:
  friend class Physics;
  Physics* registeredIn_ = nullptr;  // set while the physics lists this collider
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape WorldShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape WorldShape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // local axis: 0 x, 1 y, 2 z
  Shape WorldShape() const override;
};

// Kinematic only: it marks its object (and the colliders under it) as one moving body.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
};

// World capsule of a local capsule (centre, radius, full height, axis) under `t`.
Shape CapsuleShape(const Transform& t, Vec3 center, float radius, float height, int direction);

}  // namespace engine
