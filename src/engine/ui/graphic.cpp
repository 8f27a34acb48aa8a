/*
 * Computes which part of an image's rectangle is drawn, as a polygon in a unit square. FillPolygon
 * cuts linear fills to a narrower box, and turns radial fills into a centre, a start angle and a
 * sweep for Pie. Pie joins the centre, the two points where ExitPoint's rays meet the border, and
 * the square's corners between them.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || spriteSize.x <= 0 || spriteSize.y <= 0) return;
  rt->SetSizeDelta(spriteSize);
}

namespace {

// Where a ray from `c` (inside or on the unit square) at `deg` degrees leaves the square.
Vec2 ExitPoint(Vec2 c, float deg) {
  float a = deg * kDeg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  // The nearest side along the ray wins. The 1e-6 limits matter at right angles: from (0,0) at 90
  // degrees the float cosine is slightly negative, and without them t would be 0 and the result
  // the corner itself instead of (0,1).
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return {c.x + d.x * t, c.y + d.y * t};
}

// A pie from `c` sweeping `sweep` degrees from `start` (negative: clockwise), clipped to the square.
std::vector<Vec2> Pie(Vec2 c, float start, float sweep) {
  std::vector<std::pair<float, Vec2>> pts;  // progress along the sweep, point
  pts.push_back({0, ExitPoint(c, start)});
  pts.push_back({std::abs(sweep), ExitPoint(c, start + sweep)});
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 k : corners) {
    Vec2 d = k - c;
    // A Radial90 centre is itself a corner and has no direction from itself; it already leads the
    // output.
    if (d.Length() < 1e-6f) continue;
    float ang = std::atan2(d.y, d.x) * kRad2Deg;
    float prog = sweep >= 0 ? ang - start : start - ang;
    // Wraps into 0 to 360 in two steps, since fmod keeps the sign: start 270 and a corner at 45
    // give -225, then 135.
    prog = std::fmod(std::fmod(prog, 360.0f) + 360.0f, 360.0f);
    if (prog > 1e-4f && prog < std::abs(sweep) - 1e-4f) pts.push_back({prog, k});
  }
  std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Vec2> out{c};
  for (auto& [p, v] : pts) out.push_back(v);
  if (sweep < 0) std::reverse(out.begin() + 1, out.end());  // keep counter-clockwise winding
  return out;
}

}  // namespace

std::vector<Vec2> Image::FillPolygon() const {
  const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (type != ImageType::Filled) return whole;
  float f = Clamp01(fillAmount);
  if (f <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float x0 = fillOrigin == 1 ? 1 - f : 0, x1 = fillOrigin == 1 ? 1 : f;
      return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      float y0 = fillOrigin == 1 ? 1 - f : 0, y1 = fillOrigin == 1 ? 1 : f;
      return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    default: break;
  }
  if (f >= 1) return whole;
  Vec2 c;
  float lo = 0, range = 360;  // the directions the pie can cover, counter-clockwise from lo
  int o = std::clamp(fillOrigin, 0, 3);
  if (fillMethod == FillMethod::Radial90) {
    const Vec2 cs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float los[] = {0, 270, 180, 90};
    c = cs[o]; lo = los[o]; range = 90;
  } else if (fillMethod == FillMethod::Radial180) {
    const Vec2 cs[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float los[] = {0, 270, 180, 90};
    c = cs[o]; lo = los[o]; range = 180;
  } else {
    const float starts[] = {270, 0, 90, 180};
    c = {0.5f, 0.5f}; lo = starts[o]; range = 360;
    // A full turn: clockwise starts where counter-clockwise does.
    return Pie(c, lo, fillClockwise ? -f * 360 : f * 360);
  }
  // Clockwise starts from the far end of the range: a bottom-left Radial90 at half fill sweeps
  // from 90 down to 45 degrees.
  return fillClockwise ? Pie(c, lo + range, -f * range) : Pie(c, lo, f * range);
}

}  // namespace engine
