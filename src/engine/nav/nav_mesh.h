#pragma once
// A navigation mesh built once from a scene's walkable ground and obstacles, and the queries on it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/nav/nav_path.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// Agent size and voxel resolution; the defaults suit small street scenes.
struct NavMeshSettings {
  float cellSize = 0.15f;        // horizontal voxel size (m)
  float cellHeight = 0.1f;       // vertical voxel size (m)
  float agentRadius = 0.4f;      // walkable area keeps this far from walls and obstacles
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;    // step height
  float agentMaxSlope = 45.0f;   // degrees
  float regionMinSize = 4.0f;    // islands smaller than this many cells across are dropped
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;   // m
  float edgeMaxError = 1.3f;     // cells
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cells
  Vec3 snapExtents{2.0f, 2.0f, 2.0f};  // half size of the box searched when snapping a point
  int maxPathPolys = 512;
  int maxSearchNodes = 4096;
};

struct NavTriangle {
  Vec3 a, b, c;
  bool walkable = true;  // walkable when not too steep; otherwise solid (a wall, a roof)
};

// An obstacle: everything walkable inside its footprint, from an agent's height below it up to its top,
// is carved out (and the agent radius around it).
struct NavBox {
  Vec3 center;
  Vec3 halfExtents;
  Quat rotation;
};

struct NavMeshInput {
  std::vector<NavTriangle> triangles;
  std::vector<NavBox> obstacles;

  // Two triangles a-b-c and a-c-d.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, bool walkable = true);
};

class NavMesh {
 public:
  // Null (with the reason logged) when the input has no walkable ground or the build fails.
  static std::shared_ptr<NavMesh> Build(const NavMeshInput& input, const NavMeshSettings& settings = {});

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const;

  // The nearest point on the mesh within the snap extents of p, if any.
  std::optional<Vec3> Snap(Vec3 p) const;
  // Plans from `from` to `to`; both are snapped first.
  NavPath FindPath(Vec3 from, Vec3 to) const;

 private:
  NavMesh() = default;

  struct Poly;
  std::optional<Poly> Nearest(Vec3 p) const;

  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
