/*
 * Snaps points and plans paths on the navigation mesh; without one, both give empty results.
 */
#include "engine/nav/nav_agent_core.h"

namespace engine {

std::optional<Vec3> NavAgentCore::SnapToMesh(Vec3 p) const {
  if (!mesh_) return std::nullopt;
  return mesh_->Snap(p);
}

NavPath NavAgentCore::Plan(Vec3 from, Vec3 to) const {
  if (!mesh_) return {};
  return mesh_->FindPath(from, to);
}

}  // namespace engine
