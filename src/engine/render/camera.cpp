/*
 * Converts points between world, viewport and screen, and turns viewport or screen points into
 * rays. Both directions share HalfExtent, so they agree on the view's edges. The screen forms only
 * scale by the pixel size around the viewport forms.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* found = nullptr;
  // The callback returns false on a hit, since going on to later roots could overwrite the first
  // match.
  Engine::Current().ForEachRootInOrder([&](GameObject& root) {
    for (Camera* c : root.GetComponentsInChildren<Camera>())
      if (c->enabled() && c->gameObject().CompareTag("MainCamera")) { found = c; return false; }
    return true;
  });
  return found;
}

int Camera::pixelWidth() const { return Engine::HasCurrent() ? Engine::Current().screenWidth : 960; }
int Camera::pixelHeight() const { return Engine::HasCurrent() ? Engine::Current().screenHeight : 540; }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
// Half the view's extent at distance 1 (perspective) or in world units (orthographic).
Vec2 HalfExtent(const Camera& c) {
  // A field of view of 60 gives tan(30 degrees), about 0.577 up and down per unit of distance.
  float halfH = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
  return {halfH * c.aspect(), halfH};
}
}  // namespace

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().Inverse() * (world - t.position());
  Vec2 half = HalfExtent(*this);
  float sx = half.x, sy = half.y;
  if (!orthographic) {
    // A point on the camera plane has no projection; keep it finite, far off to its side.
    float depth = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    // The visible extent grows with depth. Behind the camera depth is negative, which mirrors x
    // and y, so callers must check z before using them.
    sx *= depth;
    sy *= depth;
  }
  return {0.5f + 0.5f * local.x / sx, 0.5f + 0.5f * local.y / sy, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  const Transform& t = transform();
  Quat rot = t.rotation();
  Vec2 half = HalfExtent(*this);
  float x = (viewport.x * 2.0f - 1.0f) * half.x;
  float y = (viewport.y * 2.0f - 1.0f) * half.y;
  if (orthographic) return {t.position() + rot * Vec3{x, y, nearClipPlane}, rot * Vec3::Forward()};
  // With z at 1, scaling by nearClipPlane lands exactly on the near plane; normalizing first would
  // start off-centre rays short of it.
  Vec3 dir{x, y, 1.0f};
  return {t.position() + rot * (dir * nearClipPlane), (rot * dir).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // A zero screen size falls back to the centre of the view instead of dividing by zero.
  return ViewportPointToRay({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, 0});
}

}  // namespace engine
