/*
 * Snaps a point to itself and plans two-corner paths, or an invalid one while reachable_ is false.
 */
#include "engine/nav/straight_nav_agent.h"

namespace engine {

std::optional<Vec3> StraightNavAgent::SnapToMesh(Vec3 p) const { return p; }

NavPath StraightNavAgent::Plan(Vec3 from, Vec3 to) const {
  NavPath path;
  if (!reachable_) return path;
  path.status = NavPathStatus::Complete;
  path.corners = {from, to};
  path.target = to;
  return path;
}

}  // namespace engine
