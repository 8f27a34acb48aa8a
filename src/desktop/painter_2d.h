#pragma once
// Screen-space drawing for overlays and widgets: rounded rectangles and text (SDL2_ttf with a font
// that has CJK glyphs). Coordinates are pixels from the top left.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/gl.h"
#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The first font found of: $LADLE_FONT, the Debian CJK fonts, DejaVu Sans. Empty when none.
std::string FindUiFont();

class Painter2D {
 public:
  Painter2D() = default;
  ~Painter2D();
  Painter2D(const Painter2D&) = delete;
  Painter2D& operator=(const Painter2D&) = delete;

  // Needs a current GL context. Without a font it still draws shapes (text is skipped, logged once).
  bool Init(std::string& error);
  void Begin(int width, int height);
  void FillRoundedRect(Rect r, float radius, engine::Color c);
  // UTF-8 text centred in `box`, `sizePx` tall.
  void DrawText(const std::string& utf8, Rect box, int sizePx, engine::Color c);
  // Pixel size of a line of text (0, 0 without a font).
  engine::Vec2 MeasureText(const std::string& utf8, int sizePx);
  // A line of text with its top left at `x`, `y`.
  void DrawTextAt(const std::string& utf8, float x, float y, int sizePx, engine::Color c);
  // A convex polygon (pixels from the top left) with texture coordinates, textured when `texture`.
  void FillPolygon(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& uvs, engine::Color c,
                   GLuint texture);
  void End();

  // What is held between frames (bounded however many texts and sizes are drawn).
  size_t cachedTexts() const { return texts_.size(); }
  size_t openFonts() const { return fonts_.size(); }

 private:
  struct TextTexture {
    GLuint texture = 0;
    int w = 0, h = 0;
  };
  TTF_Font* FontOfSize(int sizePx);
  const TextTexture* TextureFor(const std::string& utf8, int sizePx);
  void DrawQuad(Rect r, float radius, engine::Color c, GLuint texture);

  GLuint program_ = 0, vao_ = 0, polyVao_ = 0, polyVbo_ = 0;
  GLint uRect_ = -1, uScreen_ = -1, uRadius_ = -1, uColor_ = -1, uTextured_ = -1, uPolygon_ = -1;
  int width_ = 1, height_ = 1;
  std::string fontPath_;
  bool ttf_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int>, TextTexture> texts_;
};

}  // namespace desktop
