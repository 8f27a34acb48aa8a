#pragma once
// The navigation agent that plans on a navigation mesh (no avoidance between agents).
#include <memory>

#include "engine/nav/nav_agent_base.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavAgentCore : public NavAgentBase {
 public:
  explicit NavAgentCore(std::shared_ptr<const NavMesh> mesh = nullptr) : mesh_(std::move(mesh)) {}

  // Takes effect at the next enable, warp or destination.
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<const NavMesh>& navMesh() const { return mesh_; }

 protected:
  std::optional<Vec3> SnapToMesh(Vec3 p) const override;
  NavPath Plan(Vec3 from, Vec3 to) const override;

 private:
  std::shared_ptr<const NavMesh> mesh_;
};

}  // namespace engine
