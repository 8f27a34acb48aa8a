/*
 * Places the tutorial's markers with plain geometry and tears their widgets down. The markers own
 * two widget copies each, and Destroy removes them together with the conditions. For placement, a
 * caller first asks IsInScreen; for a target out of view it takes EdgeScreenPoint, clamps it with
 * GetTipPosInRect into the bounds from GetRectInCanvas, and may turn the arrow with GetArrowAngle.
 */
#include "game/ui/guide_markers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace game {

namespace {
// The handle is cleared either way, so a second call does nothing.
void DestroyRect(engine::Handle<engine::RectTransform>& rect) {
  if (engine::RectTransform* r = rect.Get()) engine::Destroy(&r->gameObject());
  rect = nullptr;
}
}  // namespace

void ArrowForTargetPos::Destroy() {
  HideCondition = nullptr;
  DestroyRect(arrow);
  DestroyRect(targetSign);
}

ImageForTarget::ImageForTarget(engine::Transform* target, engine::RectTransform* edgeArrow, engine::RectTransform* sign,
                               float duration)
    : targetTrans(target), arrow(edgeArrow), targetSign(sign), Duration(duration) {}

void ImageForTarget::Destroy() {
  HideArrowCondition = nullptr;
  HideCondition = nullptr;
  _timer = 0;
  // Only the reference is dropped; the followed object belongs to the scene.
  targetTrans = nullptr;
  DestroyRect(arrow);
  DestroyRect(targetSign);
}

namespace markers {

bool IsInScreen(const engine::Camera& camera, engine::Vec3 point) {
  engine::Vec3 v = camera.WorldToViewportPoint(point);
  const engine::Transform& t = camera.transform();
  // The viewport test alone is not enough, because a point behind the camera can also project to
  // values between 0 and 1.
  float dot = engine::Dot((point - t.position()).Normalized(), t.forward());
  return dot > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

engine::Vec3 EdgeScreenPoint(const engine::Camera& camera, engine::Vec3 point) {
  engine::Vec3 screen = camera.WorldToScreenPoint(point);
  const engine::Transform& t = camera.transform();
  // The point one unit ahead of the camera is always on the plane's positive side, so the target
  // is behind (or on) the camera plane exactly when it is not.
  if (engine::Dot(point - t.position(), t.forward()) <= 0) {
    screen.x = -screen.x;
    screen.y = -screen.y;
  }
  return screen;
}

Bounds GetRectInCanvas(engine::Vec2 area, engine::Vec2 size, float marginX, float marginY) {
  // The bounds are for the arrow's centre, hence the half sizes. An area of 1920 x 1080, a size of
  // 100 x 100 and margins 20 and 30 give x 70 to 1850 and y 80 to 1000.
  return {marginX + size.x / 2, area.x - size.x / 2 - marginX, marginY + size.y / 2, area.y - size.y / 2 - marginY};
}

engine::Vec2 GetTipPosInRect(engine::Vec2 point, const Bounds& b, engine::Vec3* pointer) {
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow; an area too small for the arrow then puts it at the minimum.
  engine::Vec2 p{std::clamp(point.x, b.xMin, std::max(b.xMin, b.xMax)),
                 std::clamp(point.y, b.yMin, std::max(b.yMin, b.yMax))};
  if (!pointer) return p;
  const float r = kPointerRadius;
  bool left = p.x == b.xMin, right = p.x == b.xMax;
  bool bottom = p.y == b.yMin, top = p.y == b.yMax;
  if (left || right) {
    pointer->x = left ? -r : r;
    // In a corner the formula gives -48 at yMin and 48 at yMax, so the pointer sits diagonally; on
    // a plain side it stays near the middle.
    pointer->y = (bottom || top) ? -r + 2 * r * (p.y - b.yMin) / (b.yMax - b.yMin) : 0.5f;
  } else if (bottom || top) {
    pointer->y = bottom ? -r : r;
    pointer->x = 0.5f;
  }
  return p;
}

float GetArrowAngle(const engine::Camera& camera, engine::Vec3 point, float currentAngle) {
  engine::Vec3 centre{static_cast<float>(camera.pixelWidth() / 2), static_cast<float>(camera.pixelHeight() / 2), 0};
  engine::Ray ray = camera.ScreenPointToRay(centre);
  int mask = engine::Layers::Mask("Ground");
  engine::RaycastHit hit;
  // Without ground under the screen centre the arrow keeps pointing where it last did.
  if (mask == 0 || !engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity(), mask, hit))
    return currentAngle;
  float a = std::atan2(point.z - hit.point.z, point.x - hit.point.x) * engine::kRad2Deg;
  // Taking off a full turn changes the number but not the direction: 170 with a current angle of
  // -150 becomes -190.
  if (a - 90 - currentAngle > 180) a -= 360;
  return a;
}

}  // namespace markers
}  // namespace game
