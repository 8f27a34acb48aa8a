/*
 * Holds the longer quaternion routines: building a rotation from a facing, reading one back as
 * Euler angles, blending two and measuring the angle between them. They expect unit quaternions.
 * Several branches exist only for inputs where rounding or parallel vectors would break the
 * general formula.
 */
#include "engine/math.h"

namespace engine {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // With up parallel to f the cross product vanishes, so the z axis stands in: f = (0,1,0) gives r
  // = (-1,0,0).
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rows of the rotation matrix whose columns are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // s is four times the component found without a division. Picking the branch by the diagonal
  // keeps s away from zero: a half turn has trace -1, where the first formula would divide by 0.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): yaw (y), pitch (x), roll (z), each wrapped to [0, 360).
  float sinp = 2 * (w * x - y * z);
  // Rounding can push sinp past 1, where asin gives NaN, so pitch is pinned to 90 degrees with the
  // same sign.
  float pitch = std::abs(sinp) >= 1 ? std::copysign(std::numbers::pi_v<float> / 2, sinp) : std::asin(sinp);
  float yaw = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float roll = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // -0.0001 becomes 359.9999 and then 0, so rounding noise does not read as nearly a full turn.
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (cosom < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
  float k0, k1;
  // Close to 1, so shrinks towards 0 and the divisions below lose precision; linear weights are
  // near enough once normalised.
  if (cosom > 0.9995f) {
    k0 = 1 - t; k1 = t;
  } else {
    float om = std::acos(cosom), so = std::sin(om);
    k0 = std::sin((1 - t) * om) / so;
    k1 = std::sin(t * om) / so;
  }
  return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.Normalized();
}

float Angle(Quat a, Quat b) {
  // abs makes q and -q read as angle 0, and min keeps rounding from handing acos more than 1.
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace engine
