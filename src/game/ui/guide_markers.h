#pragma once
// The guide markers drawn on the tutorial overlay: an arrow marker at a fixed world point and a
// bubble following a scene object. Each has a sign over its target while it is on screen and an
// edge arrow at the border while it is not. The placement maths is free of the form so it can be
// checked on its own.
#include <functional>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

using MarkerCondition = std::function<bool()>;

inline bool Ask(const MarkerCondition& c) { return c && c(); }

class ArrowForTargetPos {
 public:
  ArrowForTargetPos(engine::Vec3 point, engine::RectTransform* edgeArrow, engine::RectTransform* sign,
                    MarkerCondition hide, float delay)
      : targetPos(point), HideCondition(std::move(hide)), arrow(edgeArrow), targetSign(sign), delayTime(delay) {}
  // Drops the conditions and destroys the two copies when they still exist.
  void Destroy();

  engine::Vec3 targetPos;
  MarkerCondition HideCondition;
  engine::Handle<engine::RectTransform> arrow;
  engine::Handle<engine::RectTransform> targetSign;
  float delayTime = 0;
};

class ImageForTarget {
 public:
  ImageForTarget(engine::Transform* target, engine::RectTransform* edgeArrow, engine::RectTransform* sign,
                 float duration);
  void Destroy();

  engine::Handle<engine::Transform> targetTrans;
  MarkerCondition HideArrowCondition;
  MarkerCondition HideCondition;
  engine::Handle<engine::RectTransform> arrow;
  engine::Handle<engine::RectTransform> targetSign;
  engine::Handle<engine::Transform> posTrans;  // the edge arrow's pointer "pop"
  float Duration = 0;
  float _timer = 0;
  engine::Handle<engine::Image> _progress;  // the countdown fill "red"
};

namespace markers {

inline constexpr float kPointerRadius = 48;

struct Bounds {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// On screen: in front of the camera and strictly inside the viewport on both axes.
bool IsInScreen(const engine::Camera& camera, engine::Vec3 point);
// The target's screen position, both coordinates negated when it is behind the camera.
engine::Vec3 EdgeScreenPoint(const engine::Camera& camera, engine::Vec3 point);
// Where an edge arrow of `size` may sit inside `area`, keeping the margins.
Bounds GetRectInCanvas(engine::Vec2 area, engine::Vec2 size, float marginX, float marginY);
// The point clamped into the bounds. With a pointer, it is turned out of the edge (or corner) the
// point landed on; a point strictly inside leaves the pointer where it is.
engine::Vec2 GetTipPosInRect(engine::Vec2 point, const Bounds& bounds, engine::Vec3* pointer);
// The edge arrow's z angle towards `point` from where the screen centre meets the ground; the
// current angle when the ground ray finds nothing.
float GetArrowAngle(const engine::Camera& camera, engine::Vec3 point, float currentAngle);

}  // namespace markers
}  // namespace game
