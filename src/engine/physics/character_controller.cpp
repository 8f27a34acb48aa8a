#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

constexpr float kGroundNormalY = 0.7f;  // about 45 degrees: steeper contacts are walls
constexpr int kResolvePasses = 4;
constexpr float kSettleNormalY = 0.2f;  // flatter than this, an edge can be stood on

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
// Settling onto a step lifts straight up instead, so the capsule can stand on an edge.
void Resolve(const Shape& base, Vec3& offset, const std::vector<Shape>& solids, float skin, bool settle,
             uint8_t& flags, bool& grounded) {
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    bool pushed = false;
    for (const Shape& s : solids) {
      Shape self = Moved(base, offset);
      Contact c;
      if (!self.GetBounds().Expanded(skin).Intersects(s.GetBounds()) || !ContactOf(self, s, skin, c)) continue;
      bool lift = settle && c.normal.y > kSettleNormalY;
      if (c.normal.y >= kGroundNormalY || lift) {
        grounded = true;
        flags |= kCollidedBelow;
      } else if (c.normal.y <= -kGroundNormalY) {
        if (c.depth > 0) flags |= kCollidedAbove;
      } else if (c.depth > 0) {
        flags |= kCollidedSides;
      }
      if (c.depth > 0) {
        if (lift)
          offset.y += c.depth / c.normal.y + 1e-4f;
        else
          offset += c.normal * (c.depth + 1e-4f);
        pushed = true;
      }
    }
    if (!pushed) break;
  }
}

struct Slide {
  Vec3 offset;
  uint8_t flags = kCollidedNone;
  bool grounded = false;
};

// Moves from `start` by `delta` in sub-steps shorter than half the radius, so nothing thinner than
// the capsule is stepped through, resolving contacts after each.
Slide SlideFrom(const Shape& base, Vec3 start, Vec3 delta, const std::vector<Shape>& solids, float skin,
                bool settle = false) {
  float stepLen = std::max(base.radius * 0.5f, 1e-3f);
  int steps = std::clamp(static_cast<int>(std::ceil(delta.Length() / stepLen)), 1, 256);
  Slide s{start};
  for (int i = 0; i < steps; ++i) {
    s.offset += delta / static_cast<float>(steps);
    Resolve(base, s.offset, solids, skin, settle, s.flags, s.grounded);
  }
  return s;
}

float Along(Vec3 v, Vec3 dir) { return Dot(Vec3{v.x, 0, v.z}, dir); }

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
  area.max.y += probe;  // room to climb a step
  std::vector<Shape>& solids = physics.moveScratch_;
  physics.SolidCandidates(*this, &gameObject(), area, solids);

  Slide move = SlideFrom(base, {}, delta, solids, skin);

  // Blocked on the ground: a step no higher than stepOffset is climbed (up, across, down again).
  Vec3 flat{delta.x, 0, delta.z};
  if (wasGrounded && (move.flags & kCollidedSides) && probe > 0 && flat.SqrLength() > 1e-10f) {
    Slide up = SlideFrom(base, {}, {0, probe, 0}, solids, skin);
    if (up.offset.y > 1e-3f) {
      Slide across = SlideFrom(base, up.offset, flat, solids, skin);
      Slide down = SlideFrom(base, across.offset, {0, -up.offset.y, 0}, solids, skin, true);
      Vec3 dir = flat.Normalized();
      if (down.grounded && Along(down.offset, dir) > Along(move.offset, dir) + 1e-3f) {
        // The move's own fall is swept like the rest: a long frame's gravity would otherwise
        // carry the capsule clean through the floor in one jump.
        Slide fall = SlideFrom(base, down.offset, {0, std::min(delta.y, 0.0f), 0}, solids, skin, true);
        move.offset = fall.offset;
        move.flags = static_cast<uint8_t>((across.flags & kCollidedSides) | down.flags | fall.flags);
        move.grounded = down.grounded || fall.grounded;
      }
    }
  }

  // Walking off a small ledge or down a slope keeps the feet on the ground: feel down by up to
  // stepOffset and settle on whatever is there.
  if (wasGrounded && delta.y <= 0 && probe > 0) {
    Slide down = SlideFrom(base, move.offset, {0, -probe, 0}, solids, skin, true);
    if (down.grounded) {
      move.offset = down.offset;
      move.flags |= down.flags;
      move.grounded = true;
    }
  }
  solids.clear();

  grounded_ = move.grounded;
  flags_ = move.flags;
  transform().SetPosition(transform().position() + move.offset);
  return move.flags;
}

}  // namespace engine
