#pragma once
// Which widgets lie under a screen point, and screen points in a rectangle's own units.
//
// Screen points are pixels, origin bottom left, y up. Screen-space canvases (overlay and camera;
// headless both map 1:1, the camera is not consulted) have world space equal to screen pixels, so
// for a rectangle under a root canvas of scale factor s, with no rotation and unit local scales:
//
//   local = (screen − pivot's screen position) / s
//
// The pivot's screen position is the canvas centre (screen / 2) plus s × the sum of the
// local positions of the rectangles down to it (see RectTransform for how they are laid out).
// In general the point goes through the inverse of the rectangle's world transform. For world-space
// canvases the point is the one where the camera's ray through the screen point meets the
// rectangle's plane (the camera given, else the canvas's world camera, else the main camera).
#include <vector>

#include "engine/math.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;
class RectTransform;

struct UiHit {
  Graphic* graphic = nullptr;
  int sortingOrder = 0;  // the drawing order of its canvas
  int order = 0;         // hierarchy order across the loaded scenes (later draws on top)
};

// Graphics under the point, topmost first: higher canvas sorting order first, then later in the
// hierarchy first. A graphic counts when it is active and enabled, `raycastTarget` is on, its
// nearest enabled canvas has an enabled GraphicRaycaster, no canvas group
// above it (as far as one that ignores its parents) blocks raycasts, and the point is inside its
// rectangle.
std::vector<UiHit> RaycastUi(Vec2 screen);

struct RectTransformUtility {
  // `local` receives the point in the rectangle's local units, origin at its pivot. `camera` only
  // matters for world-space canvases (see above). False when the rectangle is in no canvas, or a
  // world canvas has no camera or its plane is not in front of it.
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screen, const Camera* camera,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(RectTransform& rect, Vec2 screen, const Camera* camera = nullptr);
};

}  // namespace engine
