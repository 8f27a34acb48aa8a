#pragma once
// The navigation mesh of the loaded street, built from the ground and obstacles its scene file marks.
#include <memory>

#include "engine/component.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// Marks an axis-aligned box of the object (centre and size in local units, scaled by the object) as
// walkable ground (its top face) or as an obstacle that the mesh is carved around.
class NavSurface : public Component {
 public:
  bool walkable = true;
  Vec3 center;
  Vec3 size{1, 0, 1};
};

class Navigation {
 public:
  // Builds from every active NavSurface in the scene and makes it the mesh agents use; false (and
  // the mesh cleared) when the scene marks no usable ground.
  static bool BuildForScene(int sceneId, const NavMeshSettings& settings = {});
  static std::shared_ptr<const NavMesh> Mesh();
  static void SetMesh(std::shared_ptr<const NavMesh> mesh);
  // Agents created while this is on walk straight lines with no mesh (tests of game logic).
  static void UseStraightLineAgents(bool on);
  static bool StraightLineAgents();
};

}  // namespace engine
