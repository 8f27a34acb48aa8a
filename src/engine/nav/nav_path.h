#pragma once
// The answer of a path query: how far it gets and the corners to walk.
#include <cmath>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point nearest to the destination
  Invalid,   // no path (start or destination not on the mesh)
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // start first, end last; empty when invalid
  Vec3 target;                // the destination snapped onto the mesh (valid unless Invalid)
};

namespace nav {
// Outside input (scene files, game code) can carry NaN or infinity; nothing of it reaches the mesh.
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace nav

}  // namespace engine
