#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

constexpr float kGroundNormalY = 0.7f;  // about 45 degrees: steeper contacts are walls
constexpr int kResolvePasses = 4;

Shape Moved(const Shape& s, Vec3 by) {
  Shape m = s;
  m.a += by;
  m.b += by;
  m.center += by;
  return m;
}

Bounds Union(Bounds a, Bounds b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// Pushes the capsule (displaced by `offset`) out of every solid shape; records what it touched.
void Resolve(const Shape& base, Vec3& offset, const std::vector<Shape>& solids, float skin, uint8_t& flags,
             bool& grounded) {
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    bool pushed = false;
    for (const Shape& s : solids) {
      Shape self = Moved(base, offset);
      Contact c;
      if (!self.GetBounds().Expanded(skin).Intersects(s.GetBounds()) || !ContactOf(self, s, skin, c)) continue;
      if (c.normal.y >= kGroundNormalY) {
        grounded = true;
        flags |= kCollidedBelow;
      } else if (c.normal.y <= -kGroundNormalY) {
        if (c.depth > 0) flags |= kCollidedAbove;
      } else if (c.depth > 0) {
        flags |= kCollidedSides;
      }
      if (c.depth > 0) {
        offset += c.normal * (c.depth + 1e-4f);
        pushed = true;
      }
    }
    if (!pushed) break;
  }
}

}  // namespace

Shape CharacterController::WorldShape() const { return CapsuleShape(transform(), center, radius, height, 1); }

uint8_t CharacterController::Move(Vec3 delta) {
  if (!isActiveAndEnabled() || !Engine::HasCurrent()) return kCollidedNone;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) return kCollidedNone;
  Physics& physics = Engine::Current().physics();
  bool wasGrounded = grounded_;
  Shape base = WorldShape();
  float skin = std::max(0.0f, skinWidth);
  float probe = std::max(0.0f, stepOffset);

  // Everything the move could reach, found once; the sub-steps only test these.
  Bounds area = Union(base.GetBounds(), Moved(base, delta).GetBounds()).Expanded(skin + 1e-3f);
  area.min.y -= probe;
  std::vector<Shape>& solids = physics.moveScratch_;
  physics.SolidCandidates(*this, &gameObject(), area, solids);

  // Sub-steps shorter than the radius, so nothing thinner than the capsule is stepped through.
  float stepLen = std::max(base.radius * 0.5f, 1e-3f);
  int steps = std::clamp(static_cast<int>(std::ceil(delta.Length() / stepLen)), 1, 256);
  Vec3 offset{};
  uint8_t flags = kCollidedNone;
  bool grounded = false;
  for (int i = 0; i < steps; ++i) {
    offset += delta / static_cast<float>(steps);
    Resolve(base, offset, solids, skin, flags, grounded);
  }

  // Walking off a small ledge or down a slope keeps the feet on the ground: feel down by up to
  // stepOffset and settle on whatever is there.
  if (wasGrounded && delta.y <= 0 && probe > 0) {
    Vec3 down = offset;
    uint8_t downFlags = flags;
    bool downGrounded = false;
    int downSteps = std::clamp(static_cast<int>(std::ceil(probe / stepLen)), 1, 64);
    for (int i = 0; i < downSteps; ++i) {
      down.y -= probe / static_cast<float>(downSteps);
      Resolve(base, down, solids, skin, downFlags, downGrounded);
    }
    if (downGrounded) {
      offset = down;
      flags = downFlags;
      grounded = true;
    }
  }
  solids.clear();

  grounded_ = grounded;
  flags_ = flags;
  transform().SetPosition(transform().position() + offset);
  return flags;
}

}  // namespace engine
