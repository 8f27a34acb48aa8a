#pragma once
// Column-major 4x4 matrices for the GL side. The world is left-handed (cameras look along +z), so
// the projections here take +z as "in front" and map it to GL's clip space.
#include <array>

#include "engine/math.h"

namespace desktop {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const;
  engine::Vec3 TransformPoint(engine::Vec3 p) const;  // with the perspective divide

  // Translation * rotation * scale.
  static Mat4 TRS(engine::Vec3 t, engine::Quat r, engine::Vec3 s);
  // World to the view of an unscaled camera at `position` turned by `rotation`.
  static Mat4 View(engine::Vec3 position, engine::Quat rotation);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
};

// The 3x3 that carries normals through TRS(_, r, s): rotation times inverse scale.
std::array<float, 9> NormalMatrix(engine::Quat r, engine::Vec3 s);

}  // namespace desktop
