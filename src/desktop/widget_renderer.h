#pragma once
// Draws gathered widgets with the 2D painter: images (the shipped PNG of the sprite, else a rounded
// placeholder in the sprite's own colour), fills, group alpha, and rich text.
#include <map>
#include <string>
#include <vector>

#include "desktop/gl.h"
#include "desktop/painter_2d.h"
#include "desktop/widget_scene.h"

namespace desktop {

class WidgetRenderer {
 public:
  // Sprites are looked up under `contentRoot`.
  explicit WidgetRenderer(std::string contentRoot) : root_(std::move(contentRoot)) {}
  ~WidgetRenderer();
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;

  // Between painter.Begin and painter.End; `height` turns bottom-up screen pixels into the painter's.
  void Draw(Painter2D& painter, const std::vector<WidgetItem>& items, int height);

 private:
  GLuint SpriteTexture(const std::string& sprite);
  void DrawImage(Painter2D& painter, const WidgetItem& item, int height);
  void DrawText(Painter2D& painter, const WidgetItem& item, int height);

  std::string root_;
  std::map<std::string, GLuint> sprites_;  // 0: not shipped (or unreadable, logged once)
};

}  // namespace desktop
