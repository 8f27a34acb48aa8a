#pragma once
// Trigger volumes, character controllers and ray casts, stepped after every fixed update.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class Component;
class GameObject;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"

  Physics() = default;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  virtual ~Physics();

  // The trigger pass after one fixed step of `dt` scaled seconds.
  void Step(double dt);
  // Length in scaled seconds of the fixed step being run.
  static double StepTime();
  int stepCount() const { return stepCount_; }

  // Nearest collider the ray enters within maxDistance on a layer of `layerMask` (triggers only when
  // asked); rays starting inside a collider do not hit it. Uses the current engine's physics.
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers = false);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                              bool hitTriggers = false);

  // The object of the nearest ancestor-or-self carrying a CharacterController or a Rigidbody.
  static GameObject* BodyOf(const Collider& c);

  // Live colliders (enabled, active), in the order they went live.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // Called by the engine whenever any component goes live (enabled and active) or stops being live.
  void OnComponentLive(Component& c);
  void OnComponentDead(Component& c);

 private:
  friend class Collider;
  friend class CharacterController;

  struct Entry {
    Collider* collider;
    GameObject* body;
    Shape shape;
    Bounds bounds;
    uint64_t seq;
  };
  struct Pair {
    uint64_t triggerSeq, otherSeq;
    Handle<Collider> trigger, other;
    bool operator<(const Pair& o) const {
      return triggerSeq != o.triggerSeq ? triggerSeq < o.triggerSeq : otherSeq < o.otherSeq;
    }
  };
  enum class Event { Enter, Stay, Exit };
  struct Pending {
    Event event;
    Handle<Collider> trigger, other;
  };

  void Forget(Collider* c);
  void CollectEntries();
  void FindOverlaps();
  void Deliver(const Pending& p);
  void DeliverTo(Collider& self, Collider& peer, Event e, const Pending& p);
  // Solid colliders a character's move may touch inside `area` (outside its own body).
  void SolidCandidates(const Collider& mover, GameObject* body, const Bounds& area, std::vector<Shape>& out) const;

  int stepCount_ = 0;
  bool stepping_ = false;
  static double stepTime_;
  std::vector<Collider*> colliders_;
  // Reused every step so the pass allocates nothing once warm.
  std::vector<Entry> entries_;
  std::vector<size_t> sweep_;  // entries_ indices by low x
  std::vector<Pair> pairs_, current_;
  std::vector<Pending> pending_;
  std::vector<Handle<Component>> receivers_;
  std::vector<Shape> moveScratch_;
};

}  // namespace engine
