#pragma once
// A capsule moved by code: Move slides along solid colliders, keeps to the ground and never ends
// inside another collider. It is also a collider of its own body for the trigger pass.
#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float skinWidth = 0.08f;  // contacts this close still count as touching
  float stepOffset = 0.3f;  // the highest step it climbs, and the deepest it follows down

  // Moves by `delta` (world units), sliding along what it meets. Returns what it touched.
  uint8_t Move(Vec3 delta);
  bool isGrounded() const { return grounded_; }
  uint8_t collisionFlags() const { return flags_; }

  Shape WorldShape() const override;

 private:
  bool grounded_ = false;
  uint8_t flags_ = kCollidedNone;
};

}  // namespace engine
