/*
 * Turns gathered widgets into painter calls in list order, so later items cover earlier ones.
 * Images become textured polygons or placeholder shapes, and text is parsed into coloured runs
 * that are measured and placed one by one. Item corners arrive bottom-up while the painter counts
 * from the top, so each path flips y with the screen height. Textures are loaded on first use and
 * kept until the renderer is destroyed, which needs the GL context still current.
 */
#include "desktop/widget_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "desktop/image.h"
#include "desktop/rich_text.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"

namespace desktop {

using engine::Color;
using engine::Vec2;

namespace {

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where a point of the widget's unit square lands (bottom-up screen pixels).
Vec2 OnQuad(const WidgetItem& item, Vec2 uv) {
  // Interpolates along the bottom and top edges by x, then between those two points by y, so
  // rotated quads work too: (0, 0) gives c[0] and (1, 1) gives c[2].
  const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
  Vec2 bottom = c[0] + (c[3] - c[0]) * uv.x, top = c[1] + (c[2] - c[1]) * uv.x;
  return bottom + (top - bottom) * uv.y;
}

Rect Bounds(const WidgetItem& item, int height) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : item.corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The highest bottom-up y becomes the top edge: with height 600, corners from y 100 to 150 give
  // y 450 and h 50.
  return {x0, static_cast<float>(height) - y1, x1 - x0, y1 - y0};
}

bool AxisAligned(const WidgetItem& item) {
  const auto& c = item.corners;
  // Half a pixel of slack absorbs rounding in the projected corners.
  return std::fabs(c[0].x - c[1].x) < 0.5f && std::fabs(c[0].y - c[3].y) < 0.5f;
}

}  // namespace

WidgetRenderer::~WidgetRenderer() {
  for (auto& [name, tex] : sprites_)
    if (tex) glDeleteTextures(1, &tex);
}

GLuint WidgetRenderer::SpriteTexture(const std::string& sprite) {
  auto it = sprites_.find(sprite);
  // A cached 0 is returned as well, so a failed sprite is neither searched for nor logged again.
  if (it != sprites_.end()) return it->second;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root(root_);
  GLuint tex = 0;
  // The first candidate serves names that already end in .png; the other two add the extension. A
  // file that exists but cannot be read ends the search.
  for (fs::path p : {root / sprite, root / (sprite + ".png"), root / "Assets/GameAssets/UI/UIAtlas" / (sprite + ".png")}) {
    if (p.extension() != ".png" || !fs::is_regular_file(p, ec)) continue;
    Image img;
    std::string error;
    if (!ReadPng(p.string(), img, error)) {
      LOG_ERROR("desktop: sprite {}: {}", sprite, error);
      break;
    }
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    break;
  }
  sprites_[sprite] = tex;
  return tex;
}

void WidgetRenderer::DrawImage(Painter2D& painter, const WidgetItem& item, int height) {
  const engine::Image& image = *item.image;
  std::vector<Vec2> poly = image.FillPolygon();
  if (poly.empty() || item.color.a <= 0) return;
  GLuint tex = image.sprite.empty() ? 0 : SpriteTexture(image.sprite);
  Color color = item.color;
  if (!image.sprite.empty() && !tex) {
    color = Tint(SpritePlaceholderColor(image.sprite), item.color);
    // Partly filled or tilted images skip the rounded rectangle, which would hide the fill or the
    // rotation, and go through the polygon below.
    if (image.type != engine::ImageType::Filled && AxisAligned(item)) {
      Rect r = Bounds(item, height);
      painter.FillRoundedRect(r, std::min(r.w, r.h) * 0.2f, color);
      return;
    }
  }
  std::vector<Vec2> points, uvs;
  // Each point supplies both the position and the texture coordinate, so a partial fill cuts the
  // picture off instead of squeezing it.
  for (Vec2 uv : poly) {
    Vec2 p = OnQuad(item, uv);
    points.push_back({p.x, static_cast<float>(height) - p.y});
    uvs.push_back({uv.x, 1 - uv.y});  // images are stored top row first
  }
  painter.FillPolygon(points, uvs, color, tex);
}

void WidgetRenderer::DrawText(Painter2D& painter, const WidgetItem& item, int height) {
  const engine::Text& text = *item.text;
  if (text.text.empty() || item.color.a <= 0) return;
  int size = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelsPerUnit));
  if (size < 1) return;
  auto lines = ParseRichText(text.text, item.color, text.richText);
  Rect box = Bounds(item, height);
  // One height for every line keeps spacing even whatever letters it holds; without a font the
  // measure is 0 and the pixel size stands in.
  float lineHeight = std::max(painter.MeasureText("Ag", size).y, static_cast<float>(size));
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  int a = static_cast<int>(text.alignment);
  // The alignment value counts row by row: 5 gives column 2 and row 1, so right and middle.
  int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
  // A block taller than its box is not clipped: the offset turns negative and middle text spills
  // equally above and below.
  float y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - blockHeight) * 0.5f : box.h - blockHeight);
  for (const auto& line : lines) {
    float width = 0;
    for (const TextRun& run : line) width += painter.MeasureText(run.text, size).x;
    float x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - width) * 0.5f : box.w - width);
    for (const TextRun& run : line) {
      Color c = run.color;
      // Untagged runs already carry the item's alpha; multiplying again would turn 0.5 into 0.25.
      if (!(run.color == item.color)) c.a *= item.color.a;  // tagged runs still fade with their groups
      painter.DrawTextAt(run.text, x, y, size, c);
      x += painter.MeasureText(run.text, size).x;
    }
    y += lineHeight;
  }
}

void WidgetRenderer::Draw(Painter2D& painter, const std::vector<WidgetItem>& items, int height) {
  for (const WidgetItem& item : items) {
    if (item.image) DrawImage(painter, item, height);
    else if (item.text) DrawText(painter, item, height);
  }
}

}  // namespace desktop
