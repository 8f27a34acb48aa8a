#pragma once
// Draws a gathered world frame with GL: the sun's shadow map, lit primitives, then see-through
// ones, then particles.
#include <map>
#include <string>

#include "desktop/gl.h"
#include "desktop/world_scene.h"

namespace desktop {

class WorldRenderer {
 public:
  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Needs a current GL 3.3 context; false with `error` when the shaders do not build.
  bool Init(std::string& error);
  // Clears the viewport to the sky and draws `frame`.
  void Draw(const WorldFrame& frame, int width, int height);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  const GpuMesh& MeshFor(engine::PrimitiveMesh kind);
  void DrawItem(const desktop::DrawItem& item, const WorldFrame& frame);
  void DrawParticles(const WorldFrame& frame);
  bool InitShadows(std::string& error);
  void DrawShadowMap(const WorldFrame& frame);

  GLuint program_ = 0;
  GLint uMvp_ = -1, uNormal_ = -1, uColor_ = -1, uToLight_ = -1, uLightColor_ = -1, uLit_ = -1;
  GLint uLightMvp_ = -1, uShadowMap_ = -1, uDepthMvp_ = -1;
  GLuint depthProgram_ = 0, shadowFbo_ = 0, shadowMap_ = 0;  // the sun's depth, drawn each frame
  std::map<engine::PrimitiveMesh, GpuMesh> meshes_;
  GpuMesh particles_;
};

}  // namespace desktop
