#pragma once
// Triangle lists for the engine's primitive meshes, in unit sizes: box 1 on a side, sphere 1 across,
// cylinder and capsule 1 across and 2 tall, plane 1 x 1 facing up (content scales a plane to the
// metres it covers: a 2 x 2 pad, a 1.5 m work mark).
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
