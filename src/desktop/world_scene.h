#pragma once
// What the world pass draws this frame, gathered from the live scenes without touching GL.
#include <vector>

#include "desktop/matrix.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
class Camera;
}

namespace desktop {

struct DrawItem {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  Mat4 model;
  std::array<float, 9> normalMatrix{};
  engine::Color color;
  float viewDepth = 0;  // along the camera's forward, for sorting see-through items
};

struct SceneLight {
  engine::Vec3 towardLight{0, 1, 0};  // unit vector pointing at the light
  engine::Color color = engine::Color::White();
  float intensity = 1.0f;
};

struct Billboard {
  engine::Vec3 position;
  float size = 0;
  engine::Color color;
};

struct WorldFrame {
  engine::Camera* camera = nullptr;
  Mat4 viewProjection;
  engine::Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  SceneLight light;
  std::vector<DrawItem> opaque, transparent;  // transparent: far to near
  std::vector<Billboard> particles;           // far to near
  // The light's view of the ground the camera looks at, for the shadow map: world to the light's
  // clip space, an orthographic box `kShadowReach` metres either side of that spot.
  Mat4 lightViewProjection;
};

inline constexpr float kShadowReach = 26.0f;

// The colour a renderer draws with: "_MainColor", else "_Color", else the default grey; a skin
// picture of its own ("_MainTex" override) tints it by the picture's name.
engine::Color RendererColor(const engine::MeshRenderer& r);

// Every active, enabled renderer and particle system of the loaded scenes, seen through
// Camera::main() at `aspect`, lit by the first active directional light (a soft top light if none).
// No main camera: `camera` stays null and nothing is gathered.
WorldFrame GatherWorld(engine::Engine& eng, float aspect);

}  // namespace desktop
