#pragma once
// The widgets the front end draws this frame, in drawing order, without touching GL: world-space
// canvases first (far to near), then screen canvases by sorting order and hierarchy order (the
// order hits are taken in, reversed).
#include <array>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace desktop {

struct WidgetItem {
  const engine::Image* image = nullptr;  // one of the two is set
  const engine::Text* text = nullptr;
  // Screen pixels, origin bottom left: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vec2, 4> corners{};
  engine::Color color;        // the graphic's colour with the canvas groups' alpha applied
  float pixelsPerUnit = 1;    // screen pixels per canvas unit (font sizes scale by it)
  bool world = false;
};

// `camera` sees world-space canvases that have no camera of their own (null: they are skipped).
std::vector<WidgetItem> GatherWidgets(engine::Engine& eng, const engine::Camera* camera);

// The placeholder colour of a sprite that is not shipped: stable per name, light and saturated.
engine::Color SpritePlaceholderColor(const std::string& sprite);

}  // namespace desktop
