/*
 * Answers overlap, contact and ray queries between world-space boxes, spheres and capsules.
 * Overlaps, ContactOf and RaycastShape look at the shape kinds and hand the work to one routine
 * per pairing: separating axes for two boxes, closest points for pairs with a rounded shape. A
 * sphere is stored as a segment whose ends coincide, so the segment routines serve it too and must
 * cope with zero length. Nothing is kept between calls.
 */
#include "engine/physics/shapes.h"

#include <cfloat>

namespace engine {
namespace {

constexpr float kEps = 1e-6f;

float Abs(float v) { return std::fabs(v); }
float Comp(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  // A sphere's core has both ends equal; returning here avoids dividing by zero.
  if (len2 < kEps) return a;
  return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a < kEps && e < kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a < kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Dot(d1, r);
    if (e < kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom zero. s then starts at 0 and is put right below if t leaves
      // its range.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t falls off the second segment it is pinned to that end and s is solved again for the
      // fixed point. Parallel segments over x 0 to 4 and x 1 to 3: s = 0 gives t = -0.5, so t
      // becomes 0 and s = 4 / 16 = 0.25, the point x = 1.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vec3 BoxAxis(const Shape& box, int i) {
  return box.rotation * (i == 0 ? Vec3::Right() : i == 1 ? Vec3::Up() : Vec3::Forward());
}

Vec3 ClosestInBox(const Shape& box, Vec3 p) {
  // In the box's own frame the nearest point is a clamp per axis. A point inside is its own
  // nearest point, so its distance is zero.
  Vec3 l = box.rotation.Inverse() * (p - box.center);
  l = {std::clamp(l.x, -box.half.x, box.half.x), std::clamp(l.y, -box.half.y, box.half.y),
       std::clamp(l.z, -box.half.z, box.half.z)};
  return box.center + box.rotation * l;
}

// Nearest points of a segment and a box. Distance to a convex set is convex along the segment,
// so a golden-section search over the segment parameter finds the minimum.
float SegmentBoxDistance(Vec3 a, Vec3 b, const Shape& box, Vec3& onSeg, Vec3& onBox) {
  auto dist2 = [&](float t) {
    Vec3 p = Lerp(a, b, t);
    return (p - ClosestInBox(box, p)).SqrLength();
  };
  float lo = 0, hi = 1;
  if ((b - a).SqrLength() > kEps) {
    constexpr float g = 0.6180339887f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    // Each pass drops the end beyond the worse probe and reuses the other probe, so it costs one
    // new distance. The bracket shrinks to about 0.618 of its length, reaching 1e-5 after some 24
    // passes, within the cap of 40.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
      if (f1 <= f2) {
        hi = x2; x2 = x1; f2 = f1;
        x1 = hi - g * (hi - lo); f1 = dist2(x1);
      } else {
        lo = x1; x1 = x2; f1 = f2;
        x2 = lo + g * (hi - lo); f2 = dist2(x2);
      }
    }
  }
  float t = 0.5f * (lo + hi);
  // The ends are candidates too (the search only brackets interior minima tightly).
  float best = dist2(t);
  if (float d0 = dist2(0); d0 < best) { best = d0; t = 0; }
  if (float d1 = dist2(1); d1 < best) { best = d1; t = 1; }
  onSeg = Lerp(a, b, t);
  onBox = ClosestInBox(box, onSeg);
  return std::sqrt(best);
}

// Overlap of the projections of a box and a rounded segment on axis n (unit); negative when apart.
float ProjectedOverlap(const Shape& box, Vec3 a, Vec3 b, float r, Vec3 n, float& sign) {
  float bc = Dot(box.center, n);
  float br = 0;
  for (int i = 0; i < 3; ++i) br += Comp(box.half, i) * Abs(Dot(BoxAxis(box, i), n));
  float pa = Dot(a, n), pb = Dot(b, n);
  float smin = std::min(pa, pb) - r, smax = std::max(pa, pb) + r;
  // o1 is the move along +n that clears the box, o2 the move along -n. A box over -1 to 1 and a
  // rounded segment over 0.5 to 1.5 give o1 = 0.5 and o2 = 2.5, so the push is 0.5 along +n.
  float o1 = (bc + br) - smin, o2 = smax - (bc - br);
  sign = o1 < o2 ? 1.0f : -1.0f;  // +: push the segment along +n
  return std::min(o1, o2);
}

bool RoundBoxContact(const Shape& round, const Shape& box, float margin, Contact& out) {
  Vec3 onSeg, onBox;
  float d = SegmentBoxDistance(round.a, round.b, box, onSeg, onBox);
  // Within the margin but not touching, depth comes out negative: radius 0.5, d = 0.52 and margin
  // 0.05 give -0.02.
  if (d > round.radius + margin) return false;
  // Below this gap the difference of the two points is too short to give a direction, so the axis
  // search takes over.
  if (d > 1e-4f) {
    out.depth = round.radius - d;
    out.normal = (onSeg - onBox) / d;
    return true;
  }
  // The core is inside the box: the least-overlap axis of the box's faces and edges tells the way out.
  Vec3 seg = round.b - round.a;
  float best = FLT_MAX;
  Vec3 bestN{0, 1, 0};
  auto tryAxis = [&](Vec3 n) {
    // A core parallel to a box axis has no cross product with it, so there is no axis to try.
    if (n.SqrLength() < 1e-8f) return;
    n = n.Normalized();
    float sign;
    float o = ProjectedOverlap(box, round.a, round.b, round.radius, n, sign);
    if (o < best) { best = o; bestN = n * sign; }
  };
  for (int i = 0; i < 3; ++i) tryAxis(BoxAxis(box, i));
  if (seg.SqrLength() > kEps)
    for (int i = 0; i < 3; ++i) tryAxis(Cross(seg, BoxAxis(box, i)));
  out.depth = best;
  out.normal = bestN;
  return true;
}

bool RoundRoundContact(const Shape& s, const Shape& t, float margin, Contact& out) {
  Vec3 c1, c2;
  ClosestSegmentSegment(s.a, s.b, t.a, t.b, c1, c2);
  Vec3 d = c1 - c2;
  float dist = d.Length(), r = s.radius + t.radius;
  if (dist > r + margin) return false;
  out.depth = r - dist;
  if (dist > 1e-5f) {
    out.normal = d / dist;
  } else {
    // Cores cross: any direction square to both cores will do; prefer up.
    Vec3 n = Cross(s.b - s.a, t.b - t.a);
    // Parallel cores, or a core that is a point, give no cross product. The next try is square to
    // the first core and to up, and the last is up itself.
    if (n.SqrLength() < 1e-8f) n = Cross(s.b - s.a, Vec3::Up());
    if (n.SqrLength() < 1e-8f) n = Vec3::Up();
    n = n.Normalized();
    if (n.y < 0) n = -n;
    out.normal = n;
  }
  return true;
}

bool BoxBoxOverlap(const Shape& s, const Shape& t) {
  Vec3 as[3] = {BoxAxis(s, 0), BoxAxis(s, 1), BoxAxis(s, 2)};
  Vec3 bs[3] = {BoxAxis(t, 0), BoxAxis(t, 1), BoxAxis(t, 2)};
  Vec3 d = t.center - s.center;
  auto separated = [&](Vec3 n) {
    // Parallel edges cross to nothing; the face axes already decide that case.
    if (n.SqrLength() < 1e-8f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += Comp(s.half, i) * Abs(Dot(as[i], n));
      rb += Comp(t.half, i) * Abs(Dot(bs[i], n));
    }
    // Strictly greater, so boxes that just touch count as overlapping. Both sides scale with the
    // length of n, which is why the crosses need no normalizing.
    return Abs(Dot(d, n)) > ra + rb;
  };
  // Two boxes are apart exactly when one of fifteen axes separates them: three face axes from
  // each, then the nine crosses of their edges.
  for (int i = 0; i < 3; ++i)
    if (separated(as[i]) || separated(bs[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Cross(as[i], bs[j]))) return false;
  return true;
}

bool RayRound(Vec3 a, Vec3 b, float r, const Ray& ray, float& t) {
  // Starting inside reports nothing.
  if ((ray.origin - ClosestOnSegment(ray.origin, a, b)).SqrLength() < r * r) return false;
  float best = FLT_MAX;
  auto sphere = [&](Vec3 c) {
    Vec3 oc = ray.origin - c;
    // These are the terms of x*x + 2*bb*x + cc = 0, which holds only for a unit ray direction. A
    // negative h means the line misses the sphere.
    float bb = Dot(oc, ray.direction), cc = oc.SqrLength() - r * r, h = bb * bb - cc;
    if (h < 0) return;
    float x = -bb - std::sqrt(h);
    if (x >= 0 && x < best) best = x;
  };
  sphere(a);
  if ((b - a).SqrLength() > kEps) {
    sphere(b);
    Vec3 ba = b - a, oa = ray.origin - a;
    float baba = Dot(ba, ba), bard = Dot(ba, ray.direction), baoa = Dot(ba, oa);
    float k2 = baba - bard * bard;
    // k2 is zero when the ray runs along the capsule's axis; then only the end spheres can be
    // entered.
    if (k2 > kEps) {
      float k1 = baba * Dot(oa, ray.direction) - baoa * bard;
      float k0 = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
      float h = k1 * k1 - k2 * k0;
      if (h >= 0) {
        float x = (-k1 - std::sqrt(h)) / k2;
        // y is the hit's place along the axis, scaled so that 0 is end a and baba is end b. Hits
        // beyond either end belong to the spheres.
        float y = baoa + x * bard;
        if (x >= 0 && y > 0 && y < baba && x < best) best = x;
      }
    }
  }
  if (best == FLT_MAX) return false;
  t = best;
  return true;
}

bool RayBox(const Shape& box, const Ray& ray, float& t, Vec3& normal) {
  Quat inv = box.rotation.Inverse();
  Vec3 o = inv * (ray.origin - box.center), d = inv * ray.direction;
  float tmin = -FLT_MAX, tmax = FLT_MAX;
  int axis = -1;
  float axisSign = 1;
  for (int i = 0; i < 3; ++i) {
    float oi = Comp(o, i), di = Comp(d, i), h = Comp(box.half, i);
    // The ray runs parallel to this pair of faces: it is either outside them for its whole length
    // or not limited by them.
    if (Abs(di) < 1e-9f) {
      if (oi < -h || oi > h) return false;
      continue;
    }
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    float s = -1;
    // After the swap t1 is the entry and s the side it enters from. With h = 1, oi = 3 and di =
    // -1, t1 = 4 and t2 = 2 change places, so the ray enters at 2 through the + face.
    if (t1 > t2) { std::swap(t1, t2); s = 1; }
    if (t1 > tmin) { tmin = t1; axis = i; axisSign = s; }
    // The ray is inside the box only between the latest entry and the earliest exit, so an entry
    // past the exit is a miss.
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0) return false;  // inside, or behind
  t = tmin;
  Vec3 n{};
  if (axis == 0) n.x = axisSign;
  else if (axis == 1) n.y = axisSign;
  else n.z = axisSign;
  normal = box.rotation * n;
  return true;
}

}  // namespace

Shape Shape::Box(Vec3 center, Quat rotation, Vec3 half) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  s.rotation = rotation;
  s.half = half;
  return s;
}

Shape Shape::Sphere(Vec3 center, float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.center = s.a = s.b = center;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(Vec3 a, Vec3 b, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Bounds Shape::GetBounds() const {
  if (kind == Kind::Box) {
    Vec3 e{};
    for (int i = 0; i < 3; ++i) {
      // The reach along a world axis is the sum of the three scaled axes' absolute parts. A box
      // with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x.
      Vec3 ax = BoxAxis(*this, i) * Comp(half, i);
      e += Vec3{Abs(ax.x), Abs(ax.y), Abs(ax.z)};
    }
    return {center - e, center + e};
  }
  Vec3 r{radius, radius, radius};
  Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  return {lo - r, hi + r};
}

bool Overlaps(const Shape& s, const Shape& t) {
  bool sBox = s.kind == Shape::Kind::Box, tBox = t.kind == Shape::Kind::Box;
  if (sBox && tBox) return BoxBoxOverlap(s, t);
  Contact c;
  // RoundBoxContact wants the rounded shape first. Swapping the two is harmless here because the
  // contact is dropped.
  if (sBox) return RoundBoxContact(t, s, 0, c);
  if (tBox) return RoundBoxContact(s, t, 0, c);
  return RoundRoundContact(s, t, 0, c);
}

bool ContactOf(const Shape& self, const Shape& other, float margin, Contact& out) {
  if (self.kind == Shape::Kind::Box) return false;  // only rounded shapes move by contact
  if (other.kind == Shape::Kind::Box) return RoundBoxContact(self, other, margin, out);
  return RoundRoundContact(self, other, margin, out);
}

bool RaycastShape(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
  float t = 0;
  if (s.kind == Shape::Kind::Box) {
    if (!RayBox(s, ray, t, normal)) return false;
  } else {
    if (!RayRound(s.a, s.b, s.radius, ray, t)) return false;
    Vec3 p = ray.GetPoint(t);
    normal = (p - ClosestOnSegment(p, s.a, s.b)).Normalized();
  }
  // On a miss by distance, normal may already have been written but distance has not, so callers
  // must go by the result.
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
