#pragma once
// A view into the world: projection settings and conversions between world, viewport and screen
// points, for the engine's screen size (Engine::screenWidth / screenHeight).
//
// The camera looks along its transform's forward (+z). Viewport points run (0, 0) bottom left to
// (1, 1) top right, screen points in pixels from the bottom left; z is the distance in front of the
// camera along its forward.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units

  // The first enabled camera on an active object tagged "MainCamera", in hierarchy order; null if none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Rays start on the near plane and run away from the camera; z of the point is ignored.
  Ray ViewportPointToRay(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
};

}  // namespace engine
