/*
 * Turns a gathered world frame into GL calls in two passes: depth from the light into a texture,
 * then colour from the camera, with that texture deciding what lies in shadow. Init must succeed
 * before Draw, as it builds both programs and the shadow framebuffer; mesh buffers are built when
 * a kind is first drawn. Draw fixes the order of the rest: shadow map, clear, opaque items,
 * transparent items, particles. The helpers share GL state, so they rely on the program, depth
 * mask and uniforms that Draw has set.
 */
#include "desktop/world_renderer.h"

#include <cstddef>
#include <vector>

#include "desktop/primitive_mesh.h"
#include "desktop/shader.h"

namespace desktop {

namespace {

// Locations 0, 1 and 2 must match the attribute pointers set up in MeshFor and Init. The position
// is transformed twice, for the camera and for the light, so that the fragment stage can find its
// own place in the shadow map.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uLightMvp;
uniform mat3 uNormal;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vNormal = uNormal * aNormal;
  vColor = aColor;
  vShadow = uLightMvp * vec4(aPosition, 1.0);
}
)";

// A lit surface gets 0.45 ambient plus up to 0.65 from the sun: under white light of intensity 1,
// a face turned straight at the sun gets 1.10 and one in full shadow 0.45. The depth bias grows
// from 0.0015 when facing the light to 0.004 at grazing angles, where a texel spans more depth and
// the surface would otherwise shadow itself. Points beyond the map's sides or far end count as
// sunlit.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform int uLit;
uniform sampler2D uShadowMap;
out vec4 fragColor;
// The share of the sun reaching this point: 3 x 3 samples of the shadow map for a soft edge.
float Sunlit(float facing) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = mix(0.004, 0.0015, facing);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += p.z - bias > texture(uShadowMap, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
  return lit / 9.0;
}
void main() {
  vec4 base = uColor * vColor;
  if (uLit == 0) { fragColor = base; return; }
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  vec3 light = vec3(0.45) + uLightColor * diffuse * 0.65 * Sunlit(diffuse);
  fragColor = vec4(base.rgb * light, base.a);
}
)";

// The shadow pass writes depth only, as the light sees the world.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int kShadowMapSize = 2048;

constexpr engine::Color kSky{0.55f, 0.75f, 0.92f, 1.0f};

// Uploaded as raw bytes; the strides and offsets Init gives to GL are taken from this struct.
struct ParticleVertex {
  engine::Vec3 position;
  engine::Color color;
};

}  // namespace

// Needs the GL context still current. The zero checks let it run after an Init that failed part
// way or was not called.
WorldRenderer::~WorldRenderer() {
  for (auto& [kind, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  if (particles_.vao) {
    glDeleteBuffers(1, &particles_.vbo);
    glDeleteVertexArrays(1, &particles_.vao);
  }
  if (program_) glDeleteProgram(program_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

// On failure it fills `error` and leaves what was already created in the members, for the
// destructor to delete.
bool WorldRenderer::InitShadows(std::string& error) {
  depthProgram_ = BuildProgram(kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  uDepthMvp_ = glGetUniformLocation(depthProgram_, "uMvp");
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // The shader compares each sample with its own depth, so samples must be stored depths; linear
  // filtering would blend near and far ones before the comparison.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The 3 x 3 samples reach past the border for points near it; clamping repeats the edge texel
  // instead of wrapping to the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, and in GL 3.3 the framebuffer would be incomplete if a draw or
  // read buffer still named one.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) error = "the shadow map's framebuffer is incomplete";
  return complete;
}

// Remembers the caller's framebuffer and binds it again at the end, so the scene may be drawn into
// something other than the window. The viewport is left at the map's size, and Draw sets it
// afterwards. Transparent items and particles are not in the loop, so they cast no shadow.
void WorldRenderer::DrawShadowMap(const WorldFrame& frame) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, which together with the
  // shader's bias keeps lit faces from shadowing themselves.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  for (const desktop::DrawItem& item : frame.opaque) {
    if (item.mesh == engine::PrimitiveMesh::Plane) continue;  // marks on the ground cast nothing
    Mat4 mvp = frame.lightViewProjection * item.model;
    glUniformMatrix4fv(uDepthMvp_, 1, GL_FALSE, mvp.data());
    const GpuMesh& m = MeshFor(item.mesh);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

bool WorldRenderer::Init(std::string& error) {
  program_ = BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uMvp_ = glGetUniformLocation(program_, "uMvp");
  uNormal_ = glGetUniformLocation(program_, "uNormal");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uToLight_ = glGetUniformLocation(program_, "uToLight");
  uLightColor_ = glGetUniformLocation(program_, "uLightColor");
  uLit_ = glGetUniformLocation(program_, "uLit");
  uLightMvp_ = glGetUniformLocation(program_, "uLightMvp");
  uShadowMap_ = glGetUniformLocation(program_, "uShadowMap");
  if (!InitShadows(error)) return false;

  // The attribute pointers record the buffer bound at this moment, so the buffer is bound first.
  // It has no storage yet; DrawParticles refills the same buffer name, which keeps these pointers
  // valid.
  glGenVertexArrays(1, &particles_.vao);
  glGenBuffers(1, &particles_.vbo);
  glBindVertexArray(particles_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  // Particles have no normals: attribute 1 stays disabled in this vertex array and reads a
  // constant.
  glVertexAttrib3f(1, 0, 1, 0);
  glBindVertexArray(0);
  return true;
}

// Builds and uploads a mesh on first use and then serves it from `meshes_`. The reference stays
// valid when further kinds are added, because std::map does not move its entries. A first use
// leaves vertex array 0 bound, so callers bind theirs after this call.
const WorldRenderer::GpuMesh& WorldRenderer::MeshFor(engine::PrimitiveMesh kind) {
  auto it = meshes_.find(kind);
  if (it != meshes_.end()) return it->second;
  MeshData data = BuildPrimitive(kind);
  GpuMesh m;
  m.count = static_cast<GLsizei>(data.vertices.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  return meshes_.emplace(kind, m).first->second;
}

// Expects `program_` in use with the light uniforms set. Both matrices apply the model transform
// first, then the camera's or the light's.
void WorldRenderer::DrawItem(const desktop::DrawItem& item, const WorldFrame& frame) {
  const GpuMesh& m = MeshFor(item.mesh);
  Mat4 mvp = frame.viewProjection * item.model;
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.data());
  Mat4 lightMvp = frame.lightViewProjection * item.model;
  glUniformMatrix4fv(uLightMvp_, 1, GL_FALSE, lightMvp.data());
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, item.normalMatrix.data());
  glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
  glBindVertexArray(m.vao);
  // Meshes carry no vertex colour: attribute 2 reads the constant white.
  glVertexAttrib4f(2, 1, 1, 1, 1);
  glDrawArrays(GL_TRIANGLES, 0, m.count);
}

// Expands each billboard into two triangles facing the camera, six vertices in world space. A size
// of 0.25 reaches 0.125 from the centre along the camera's right and up.
void WorldRenderer::DrawParticles(const WorldFrame& frame) {
  if (frame.particles.empty()) return;
  std::vector<ParticleVertex> verts;
  verts.reserve(frame.particles.size() * 6);
  for (const Billboard& b : frame.particles) {
    engine::Vec3 r = frame.cameraRight * (b.size * 0.5f), u = frame.cameraUp * (b.size * 0.5f);
    engine::Vec3 p = b.position;
    for (engine::Vec3 corner : {p - r - u, p + r - u, p + r + u, p - r - u, p + r + u, p - r + u})
      verts.push_back({corner, b.color});
  }
  // The corners are already in world space, so no model matrix is applied.
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, frame.viewProjection.data());
  glUniform4f(uColor_, 1, 1, 1, 1);
  // The shader returns before it reads the normal or the shadow map, so their uniforms may keep
  // the last item's values.
  glUniform1i(uLit_, 0);
  // Particles are still hidden by nearer opaque items, but do not write depth that would cut holes
  // in one another.
  glDepthMask(GL_FALSE);
  glBindVertexArray(particles_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  glDepthMask(GL_TRUE);
}

void WorldRenderer::Draw(const WorldFrame& frame, int width, int height) {
  // Comes first because it changes the viewport, the bound program and, for a while, the
  // framebuffer.
  if (frame.camera) DrawShadowMap(frame);
  glViewport(0, 0, width, height);
  glClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the frame holds no items, and the picture is just the sky.
  if (!frame.camera) return;
  glEnable(GL_DEPTH_TEST);
  // Normals come with the meshes; winding is not kept consistent in a left-handed world.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  const SceneLight& l = frame.light;
  glUniform3f(uToLight_, l.towardLight.x, l.towardLight.y, l.towardLight.z);
  glUniform3f(uLightColor_, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
  // Set anew on each call because DrawParticles leaves it at 0.
  glUniform1i(uLit_, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glUniform1i(uShadowMap_, 0);
  for (const desktop::DrawItem& item : frame.opaque) DrawItem(item, frame);
  // Transparent items come sorted far to near and blend over what is there; writing depth would
  // let one hide another that is drawn later. The mask must be back on before the next frame,
  // since glClear obeys it.
  glDepthMask(GL_FALSE);
  for (const desktop::DrawItem& item : frame.transparent) DrawItem(item, frame);
  glDepthMask(GL_TRUE);
  DrawParticles(frame);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace desktop
