/*
 * Walks the live objects and flattens them into a WorldFrame of matrices, colours and sorted lists
 * that can be drawn without looking at the scene again. The camera comes first, because depths,
 * billboard axes and the shadow box derive from it, and without one the frame returns empty. The
 * light follows, since it orients the shadow box, and then the renderers and particles. Colours
 * are settled before sorting into lists, as their alpha picks the opaque or the transparent one.
 */
#include "desktop/world_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <array>
#include <functional>
#include <span>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/transform.h"

namespace desktop {

using engine::Color;
using engine::Vec3;

namespace {

constexpr Color kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};
constexpr float kParticleSize = 0.25f;
constexpr Color kParticleColor{1.0f, 1.0f, 1.0f, 0.85f};

// T cannot be deduced from a lambda, so callers name it. The check on each component leaves out
// those that are disabled or on inactive objects.
template <class T>
void ForEachLive(engine::Engine& eng, const std::function<void(T&)>& fn) {
  eng.ForEachRootInOrder([&](engine::GameObject& root) {
    for (T* c : root.GetComponentsInChildren<T>())
      if (c->isActiveAndEnabled()) fn(*c);
    return true;
  });
}

// With no directional light the result is white at intensity 1 from a fixed slanted direction.
// Otherwise the first one in hierarchy order wins, and `found` makes the walk ignore later ones.
SceneLight FirstDirectionalLight(engine::Engine& eng) {
  SceneLight out;
  out.towardLight = Vec3{0.3f, 1.0f, -0.4f}.Normalized();
  bool found = false;
  ForEachLive<engine::Light>(eng, [&](engine::Light& l) {
    if (found || l.lightType != engine::LightType::Directional) return;
    found = true;
    // The light shines along its forward axis, so the way towards it is the opposite.
    out.towardLight = -l.transform().forward();
    out.color = l.color;
    out.intensity = l.intensity;
  });
  return out;
}

}  // namespace

namespace {

// Overrides are tried before the shared material, so an overridden "_Color" beats the material's
// "_MainColor".
Color BaseColor(const engine::MeshRenderer& r) {
  if (r.HasOverride("_MainColor")) return r.GetColor("_MainColor");
  if (r.HasOverride("_Color")) return r.GetColor("_Color");
  if (const engine::Material* m = r.sharedMaterial()) {
    if (const Color* c = m->properties.FindColor("_MainColor")) return *c;
    if (const Color* c = m->properties.FindColor("_Color")) return *c;
  }
  return kDefaultColor;
}

// A skin picture this renderer was given (no pictures are drawn on meshes) still shows: its name
// picks a hue that tints the colour, so two guests in different skins wear different clothes.
Color SkinTint(Color c, const std::string& texture) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : texture) h = (h ^ ch) * 16777619u;
  // The hash picks a whole degree, scaled to 0 up to 6, one unit per sector of the colour wheel.
  // For 90 degrees hue is 1.5, x is 0.5 and sector 1 gives (0.5, 1, 0).
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  const float* t = rgb[static_cast<int>(hue) % 6];
  constexpr float kShare = 0.45f;
  // Moves each channel 45% of the way to a softened tint: red 0.8 with t[0] = 0.5 heads for 0.6
  // and ends at 0.71. Alpha is kept, so a tint cannot turn an opaque item transparent.
  return {c.r + (0.25f + 0.7f * t[0] - c.r) * kShare, c.g + (0.25f + 0.7f * t[1] - c.g) * kShare,
          c.b + (0.25f + 0.7f * t[2] - c.b) * kShare, c.a};
}

}  // namespace

// Only a texture override tints; one set on the shared material does not.
Color RendererColor(const engine::MeshRenderer& r) {
  Color c = BaseColor(r);
  if (r.overrides.FindTexture("_MainTex")) return SkinTint(c, r.GetTexture("_MainTex"));
  return c;
}

WorldFrame GatherWorld(engine::Engine& eng, float aspect) {
  WorldFrame f;
  f.camera = engine::Camera::main();
  if (!f.camera) return f;
  const engine::Transform& ct = f.camera->transform();
  Vec3 camPos = ct.position(), camFwd = ct.forward();
  f.cameraRight = ct.right();
  f.cameraUp = ct.up();
  const engine::Camera& c = *f.camera;
  Mat4 proj = c.orthographic ? Mat4::Orthographic(c.orthographicSize, aspect, c.nearClipPlane, c.farClipPlane)
                             : Mat4::Perspective(c.fieldOfView, aspect, c.nearClipPlane, c.farClipPlane);
  f.viewProjection = proj * Mat4::View(camPos, ct.rotation());
  f.light = FirstDirectionalLight(eng);
  // The spot the camera looks at on the ground (or some way ahead when it looks up).
  Vec3 focus = camFwd.y < -0.05f ? camPos + camFwd * (-camPos.y / camFwd.y) : camPos + camFwd * 20.0f;
  Vec3 toLight = f.light.towardLight;
  // A look rotation needs an up vector that is not parallel to its direction, so a nearly vertical
  // light uses the z axis.
  Vec3 up = std::fabs(toLight.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up();
  // The eye stands 52 metres from the focus towards the light, and the depth range of 1 to 104
  // puts the focus near its middle.
  f.lightViewProjection = Mat4::Orthographic(kShadowReach, 1.0f, 1.0f, 4 * kShadowReach) *
                          Mat4::View(focus + toLight * (2 * kShadowReach), engine::Quat::LookRotation(-toLight, up));

  ForEachLive<engine::MeshRenderer>(eng, [&](engine::MeshRenderer& r) {
    const engine::Transform& t = r.transform();
    DrawItem item;
    item.mesh = r.meshKind();
    Vec3 pos = t.position(), scale = t.lossyScale();
    item.model = Mat4::TRS(pos, t.rotation(), scale);
    item.normalMatrix = NormalMatrix(t.rotation(), scale);
    item.color = RendererColor(r);
    item.viewDepth = Dot(pos - camPos, camFwd);
    (item.color.a < 0.999f ? f.transparent : f.opaque).push_back(item);
  });
  std::sort(f.transparent.begin(), f.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });

  std::vector<engine::Particle> buffer;
  ForEachLive<engine::ParticleSystem>(eng, [&](engine::ParticleSystem& ps) {
    // One buffer serves all systems. It is sized before the call because GetParticles writes into
    // the span, and just the `n` returned entries are read.
    buffer.resize(static_cast<size_t>(ps.particleCount()));
    int n = ps.GetParticles(std::span<engine::Particle>(buffer));
    for (int i = 0; i < n; ++i) {
      const engine::Particle& p = buffer[static_cast<size_t>(i)];
      // Fades a particle out with age: 1 second left of 4 gives 0.25 and an alpha of 0.2125. A
      // start lifetime of zero skips the division and stays at full strength.
      float life = p.startLifetime > 0 ? std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 1.0f;
      Color col = kParticleColor;
      col.a *= life;
      f.particles.push_back({p.position, kParticleSize, col});
    }
  });
  // Sorted across systems, since particles of different systems may overlap.
  std::sort(f.particles.begin(), f.particles.end(), [&](const Billboard& a, const Billboard& b) {
    return Dot(a.position - camPos, camFwd) > Dot(b.position - camPos, camFwd);
  });
  return f;
}

}  // namespace desktop
