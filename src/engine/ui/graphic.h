#pragma once
// Drawn widgets: the colour and hit flag every graphic has, images (sprites with fill modes) and
// texts.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Takes pointer hits (see ui/raycast.h).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  // Asset path of the sprite; empty draws a plain colour rectangle.
  std::string sprite;
  // Pixel size of the sprite (0 when unknown); SetNativeSize sizes the rectangle to it.
  Vec2 spriteSize{};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90 (the corner): 0 bottom left,
  // 1 top left, 2 top right, 3 bottom right. Radial180 (the edge): 0 bottom, 1 left, 2 top, 3 right.
  // Radial360 (where the sweep starts): 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetSprite(std::string path, Vec2 pixelSize = {}) { sprite = std::move(path); spriteSize = pixelSize; }
  void SetNativeSize();
  // The drawn part of the rectangle as a polygon in normalised rectangle coordinates (0,0 bottom
  // left, 1,1 top right), counter-clockwise. Not filled: the whole rectangle. Empty when nothing
  // is drawn.
  std::vector<Vec2> FillPolygon() const;
};

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  // Kept exactly as set, rich-text tags such as <color=#ff0000>..</color> included.
  std::string text;
  std::string font;
  int fontSize = 14;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text() { color = Color::Black(); }
};

}  // namespace engine
