#include "desktop/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace desktop {

using engine::PrimitiveMesh;
using engine::Vec3;

namespace {

constexpr int kSegments = 24;  // around
constexpr int kRings = 12;     // pole to pole on a sphere or capsule cap pair

void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  for (Vec3 p : {a, b, c, a, c, d}) m.vertices.push_back({p, n});
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face: normal, and two in-plane axes.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (auto& f : faces) {
    Vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
    Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, f[0]);
  }
  return m;
}

Vec3 OnCircle(int seg, float radius, float y) {
  float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(seg) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A surface of revolution: a profile of (radius, y, normal radius, normal y) points from bottom to top.
struct ProfilePoint {
  float r, y, nr, ny;
};

void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile) {
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint &lo = profile[i], &hi = profile[i + 1];
    for (int s = 0; s < kSegments; ++s) {
      Vec3 a = OnCircle(s, lo.r, lo.y), b = OnCircle(s + 1, lo.r, lo.y);
      Vec3 c = OnCircle(s + 1, hi.r, hi.y), d = OnCircle(s, hi.r, hi.y);
      Vec3 na = OnCircle(s, lo.nr, lo.ny), nb = OnCircle(s + 1, lo.nr, lo.ny);
      Vec3 nc = OnCircle(s + 1, hi.nr, hi.ny), nd = OnCircle(s, hi.nr, hi.ny);
      m.vertices.insert(m.vertices.end(), {{a, na}, {c, nc}, {b, nb}, {a, na}, {d, nd}, {c, nc}});
    }
  }
}

// Half a sphere's profile of `radius`, centred at height `cy`, from angle `from` to `to` (radians from
// the bottom pole).
void AddArc(std::vector<ProfilePoint>& p, float radius, float cy, int steps, float from, float to) {
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    float nr = std::sin(a), ny = -std::cos(a);
    p.push_back({nr * radius, cy + ny * radius, nr, ny});
  }
}

MeshData Sphere() {
  std::vector<ProfilePoint> p;
  AddArc(p, 0.5f, 0, kRings, 0, std::numbers::pi_v<float>);
  MeshData m;
  Revolve(m, p);
  return m;
}

MeshData Capsule() {
  const float pi = std::numbers::pi_v<float>;
  std::vector<ProfilePoint> p;
  AddArc(p, 0.5f, -0.5f, kRings / 2, 0, pi / 2);
  AddArc(p, 0.5f, 0.5f, kRings / 2, pi / 2, pi);
  MeshData m;
  Revolve(m, p);
  return m;
}

MeshData Cylinder() {
  MeshData m;
  Revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
  for (int s = 0; s < kSegments; ++s) {
    Vec3 top{0, 1, 0}, bottom{0, -1, 0};
    m.vertices.insert(m.vertices.end(), {{top, {0, 1, 0}}, {OnCircle(s + 1, 0.5f, 1), {0, 1, 0}}, {OnCircle(s, 0.5f, 1), {0, 1, 0}}});
    m.vertices.insert(m.vertices.end(),
                      {{bottom, {0, -1, 0}}, {OnCircle(s, 0.5f, -1), {0, -1, 0}}, {OnCircle(s + 1, 0.5f, -1), {0, -1, 0}}});
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  Quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return m;
}

// A 1 m cone standing on its base (radius 0.5 at y -0.5, the tip at y 0.5), closed underneath.
MeshData Cone() {
  MeshData m;
  const float slope = 1.0f / std::sqrt(1.25f);  // the side's normal: (1, 0.5) normalised
  Revolve(m, {{0.5f, -0.5f, slope, 0.5f * slope}, {0.0f, 0.5f, slope, 0.5f * slope}});
  for (int s = 0; s < kSegments; ++s)
    m.vertices.insert(m.vertices.end(), {{{0, -0.5f, 0}, {0, -1, 0}}, {OnCircle(s, 0.5f, -0.5f), {0, -1, 0}},
                                         {OnCircle(s + 1, 0.5f, -0.5f), {0, -1, 0}}});
  return m;
}

// A ring lying flat: its tube (radius 0.1) runs round a 0.4 m circle, so it fills 1 x 0.2 x 1 m.
MeshData Torus() {
  const float pi = std::numbers::pi_v<float>;
  const float ring = 0.4f, tube = 0.1f;
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= kRings; ++i) {
    float a = -pi + 2.0f * pi * static_cast<float>(i) / kRings;  // from the inner edge round the tube
    float nr = -std::cos(a), ny = -std::sin(a);
    p.push_back({ring + nr * tube, ny * tube, nr, ny});
  }
  MeshData m;
  Revolve(m, p);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Sphere: return Sphere();
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Capsule: return Capsule();
    case PrimitiveMesh::Plane: return Plane();
    case PrimitiveMesh::Cone: return Cone();
    case PrimitiveMesh::Torus: return Torus();
    case PrimitiveMesh::Box:
    case PrimitiveMesh::File: break;
  }
  return Box();
}

}  // namespace desktop
