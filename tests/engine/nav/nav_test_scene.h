#pragma once
// The small street used by the navigation tests: a 20 x 10 m floor with a box in the middle, and a
// walkable island 2 m off its +x edge.
#include "engine/nav/nav_mesh.h"

namespace engine::test {

inline NavMeshSettings TestNavSettings() {
  NavMeshSettings s;
  s.cellSize = 0.2f;
  return s;
}

inline void AddFloor(NavMeshInput& in, float x0, float z0, float x1, float z1, float y = 0) {
  in.AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

// The box covers x in [-1, 1], z in [-3, 3]; the gaps either side are z in (3.4, 4.6) once the agent
// radius is taken off.
inline const std::shared_ptr<NavMesh>& TestStreet() {
  static std::shared_ptr<NavMesh> mesh = [] {
    NavMeshInput in;
    AddFloor(in, -10, -5, 10, 5);
    AddFloor(in, 12, -1, 15, 1);
    in.obstacles.push_back({{0, 1, 0}, {1, 1, 3}, Quat::Identity()});
    return NavMesh::Build(in, TestNavSettings());
  }();
  return mesh;
}

}  // namespace engine::test
