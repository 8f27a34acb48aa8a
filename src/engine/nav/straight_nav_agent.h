#pragma once
// A deterministic agent for tests: everywhere is walkable and every path is one straight segment.
#include "engine/nav/nav_agent_base.h"

namespace engine {

class StraightNavAgent : public NavAgentBase {
 public:
  // When false, every destination plans an invalid path.
  void SetReachable(bool reachable) { reachable_ = reachable; }
  bool reachable() const { return reachable_; }
  // Glide on after reaching the stopping distance, braking at `acceleration` (velocity stays
  // non-zero until the agent stops or reaches the destination). Off: it stops dead.
  void SetSlideOnArrival(bool on) { slideOnArrival_ = on; }
  bool slideOnArrival() const { return slideOnArrival_; }

 protected:
  std::optional<Vec3> SnapToMesh(Vec3 p) const override;
  NavPath Plan(Vec3 from, Vec3 to) const override;

 private:
  bool reachable_ = true;
};

}  // namespace engine
