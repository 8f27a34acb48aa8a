/*
 * Builds and applies the matrices that place objects, view them from a camera and project them to
 * GL clip space. Vectors are columns, so in a product the right-hand matrix acts first. TRS and
 * View fill their rotation part through the same helper and then set the translation column.
 */
#include "desktop/matrix.h"

#include <cmath>

namespace desktop {

using engine::Quat;
using engine::Vec3;

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  float v[4] = {p.x, p.y, p.z, 1};
  float out[4];
  for (int row = 0; row < 4; ++row) out[row] = at(row, 0) * v[0] + at(row, 1) * v[1] + at(row, 2) * v[2] + at(row, 3) * v[3];
  float w = std::abs(out[3]) > 1e-12f ? out[3] : 1e-12f;
  return {out[0] / w, out[1] / w, out[2] / w};
}

namespace {
// Rotation columns: the images of the unit axes.
void PutRotation(Mat4& m, Quat r, Vec3 s) {
  Vec3 axes[3] = {r * Vec3::Right() * s.x, r * Vec3::Up() * s.y, r * Vec3::Forward() * s.z};
  for (int col = 0; col < 3; ++col) {
    m.at(0, col) = axes[col].x;
    m.at(1, col) = axes[col].y;
    m.at(2, col) = axes[col].z;
  }
}
}  // namespace

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 m;
  PutRotation(m, r, s);
  m.at(0, 3) = t.x;
  m.at(1, 3) = t.y;
  m.at(2, 3) = t.z;
  return m;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  Quat inv = rotation.Inverse();
  Mat4 m;
  PutRotation(m, inv, Vec3::One());
  // Undoing a move and then a turn means turning the negated position: an unturned camera at z =
  // -10 gets t.z = 10, so the world origin lies 10 in front of it.
  Vec3 t = inv * -position;
  m.at(0, 3) = t.x;
  m.at(1, 3) = t.y;
  m.at(2, 3) = t.z;
  return m;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  float f = 1.0f / std::tan(fovYDegrees * 0.5f * engine::kDeg2Rad);
  Mat4 m;
  // The identity's 1 in the last corner must go, so that w becomes the view-space z alone.
  m.m.fill(0);
  m.at(0, 0) = f / aspect;
  m.at(1, 1) = f;
  // Near maps to -1 and far to 1 after the divide. With near 1 and far 3 this gives (2z - 3) / z:
  // -1 at z = 1 and 1 at z = 3.
  m.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  m.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  m.at(3, 2) = 1.0f;
  return m;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearZ, float farZ) {
  Mat4 m;
  // With halfHeight 5 and aspect 2, x = 10 and y = 5 land on the clip edge.
  m.at(0, 0) = 1.0f / (halfHeight * aspect);
  m.at(1, 1) = 1.0f / halfHeight;
  m.at(2, 2) = 2.0f / (farZ - nearZ);
  m.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return m;
}

std::array<float, 9> NormalMatrix(Quat r, Vec3 s) {
  // An axis scaled to nothing has no inverse, so it contributes 0. The resulting normals are not
  // unit length in general.
  auto inv = [](float v) { return std::abs(v) > 1e-8f ? 1.0f / v : 0.0f; };
  Vec3 axes[3] = {r * Vec3::Right() * inv(s.x), r * Vec3::Up() * inv(s.y), r * Vec3::Forward() * inv(s.z)};
  std::array<float, 9> n{};
  for (int col = 0; col < 3; ++col) {
    n[col * 3 + 0] = axes[col].x;
    n[col * 3 + 1] = axes[col].y;
    n[col * 3 + 2] = axes[col].z;
  }
  return n;
}

}  // namespace desktop
