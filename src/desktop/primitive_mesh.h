#pragma once
// Triangle lists for the engine's primitive meshes, in the usual unit sizes: box 1 on a side, sphere
// 1 across, cylinder and capsule 1 across and 2 tall, plane 10 x 10 facing up.
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace desktop {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
};

// Mesh files are not shipped; they draw as the box.
MeshData BuildPrimitive(engine::PrimitiveMesh kind);

}  // namespace desktop
