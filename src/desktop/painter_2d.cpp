/*
 * Draws rounded rectangles, polygons and text with GL, in pixels from the top left. One shader
 * program serves them all, with uniforms choosing the kind of shape. Begin sets the shared GL
 * state that the draw calls count on, and End unbinds it. Text is rendered once per string and
 * size into a cached texture and then drawn as a textured quad. The caches are trimmed only in
 * End, so textures and fonts stay put between Begin and End. A current context is needed from Init
 * to destruction.
 */
#include "desktop/painter_2d.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/shader.h"
#include "engine/log.h"

namespace desktop {

namespace {

// Quads carry no vertex data: gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1), (1,1) in
// strip order. Clip space points up, so y is flipped: on a screen 540 high, y = 0 becomes 1 and y
// = 540 becomes -1.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // polygons only
layout(location = 1) in vec2 aUv;
uniform vec4 uRect;    // x, y, w, h in pixels from the top left
uniform vec2 uScreen;
uniform int uPolygon;
out vec2 vLocal;
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec2 pos = uPolygon != 0 ? aPosition : uRect.xy + corner * uRect.zw;
  vLocal = uPolygon != 0 ? vec2(1e4) : corner * uRect.zw;
  vUv = uPolygon != 0 ? aUv : corner;
  gl_Position = vec4(pos.x / uScreen.x * 2.0 - 1.0, 1.0 - pos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// For a plain quad, d is the signed distance in pixels to the rounded outline, negative inside.
// Coverage is 0.5 - d, which softens the edge over one pixel: full at d = -0.5, half at 0, none at
// 0.5. The radius is capped at half the shorter side, so a large one gives a pill shape. Textured
// shapes return first and ignore the radius.
const char* kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform float uRadius;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTex;
uniform int uPolygon;
out vec4 fragColor;
void main() {
  if (uTextured != 0) { fragColor = texture(uTex, vUv) * uColor; return; }
  if (uPolygon != 0) { fragColor = uColor; return; }
  vec2 halfSize = uRect.zw * 0.5;
  float r = min(uRadius, min(halfSize.x, halfSize.y));
  vec2 q = abs(vLocal - halfSize) - (halfSize - vec2(r));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  fragColor = vec4(uColor.rgb, uColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// Checked in End, so a single frame may go past it.
constexpr size_t kMaxCachedTexts = 512;
// World-space labels change size with every camera move: each size is a font of its own, so they
// are dropped together once too many are open, and no size grows past a screenful.
constexpr size_t kMaxOpenFonts = 32;
constexpr int kMaxTextPx = 256;

// Measuring and drawing both clamp through here, so a text's measured size matches what is drawn.
int ClampTextSize(int sizePx) { return sizePx > kMaxTextPx ? kMaxTextPx : sizePx; }

}  // namespace

// The first existing file wins: LADLE_FONT, then the list in order, with the fonts that cover
// Chinese before DejaVu. A LADLE_FONT that is not a regular file is passed over; an empty result
// means no font.
std::string FindUiFont() {
  std::error_code ec;
  if (const char* env = std::getenv("LADLE_FONT"); env && *env && std::filesystem::is_regular_file(env, ec)) return env;
  for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return "";
}

Painter2D::~Painter2D() {
  for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
  // Fonts have to be closed before TTF_Quit shuts their library down.
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (polyVbo_) glDeleteBuffers(1, &polyVbo_);
  if (polyVao_) glDeleteVertexArrays(1, &polyVao_);
  if (program_) glDeleteProgram(program_);
}

// Only a shader failure is an error. Without a font, shapes still draw, while text measures as
// zero and draws nothing.
bool Painter2D::Init(std::string& error) {
  program_ = BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uRect_ = glGetUniformLocation(program_, "uRect");
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uRadius_ = glGetUniformLocation(program_, "uRadius");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uTextured_ = glGetUniformLocation(program_, "uTextured");
  uPolygon_ = glGetUniformLocation(program_, "uPolygon");
  glGenVertexArrays(1, &vao_);  // the quad comes from gl_VertexID, but core GL wants a VAO bound
  glGenVertexArrays(1, &polyVao_);
  glGenBuffers(1, &polyVbo_);
  glBindVertexArray(polyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, polyVbo_);
  glEnableVertexAttribArray(0);
  // Each vertex is x, y, u, v: a stride of 16 bytes with the uv at byte 8. The VAO remembers this
  // layout together with the buffer bound here.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);

  fontPath_ = FindUiFont();
  if (fontPath_.empty()) LOG_ERROR("desktop: no UI font found; text will not show");
  else if (TTF_Init() != 0) LOG_ERROR("desktop: SDL_ttf: {}", TTF_GetError());
  else ttf_ = true;
  return true;
}

void Painter2D::Begin(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  // Shapes are layered by call order alone, and polygons may wind either way, so depth test and
  // culling are both off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
  glBindVertexArray(vao_);
  // A sampler uniform starts at unit 0, so that is where textures are bound.
  glActiveTexture(GL_TEXTURE0);
}

void Painter2D::End() {
  glBindVertexArray(0);
  glUseProgram(0);
  // Dropped all together, not by age; a string still in use is simply rendered again at its next
  // draw.
  if (texts_.size() > kMaxCachedTexts) {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    texts_.clear();
  }
  // The cached text textures hold their own pixels, so they outlive the fonts they came from.
  if (fonts_.size() > kMaxOpenFonts) {
    for (auto& [size, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
}

// Counts on `vao_` and the program being bound already. Texture 0 means a plain colour fill.
void Painter2D::DrawQuad(Rect r, float radius, engine::Color c, GLuint texture) {
  glUniform4f(uRect_, r.x, r.y, r.w, r.h);
  glUniform1f(uRadius_, radius);
  glUniform4f(uColor_, c.r, c.g, c.b, c.a);
  glUniform1i(uTextured_, texture ? 1 : 0);
  glUniform1i(uPolygon_, 0);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Painter2D::FillPolygon(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& uvs,
                            engine::Color c, GLuint texture) {
  // Points are drawn as a fan around the first one, which suits convex outlines; fewer than three
  // enclose nothing.
  if (points.size() < 3) return;
  std::vector<float> data;
  data.reserve(points.size() * 4);
  for (size_t i = 0; i < points.size(); ++i) {
    // Points beyond the end of `uvs` get a default uv, so an untextured caller can pass an empty
    // list.
    engine::Vec2 uv = i < uvs.size() ? uvs[i] : engine::Vec2{};
    data.insert(data.end(), {points[i].x, points[i].y, uv.x, uv.y});
  }
  glUniform4f(uColor_, c.r, c.g, c.b, c.a);
  glUniform1i(uTextured_, texture ? 1 : 0);
  glUniform1i(uPolygon_, 1);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(polyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, polyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(points.size()));
  // Puts back the VAO from Begin, which DrawQuad uses without binding it.
  glBindVertexArray(vao_);
}

void Painter2D::FillRoundedRect(Rect r, float radius, engine::Color c) { DrawQuad(r, radius, c, 0); }

TTF_Font* Painter2D::FontOfSize(int sizePx) {
  auto it = fonts_.find(sizePx);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), sizePx);
  if (!f) LOG_ERROR("desktop: cannot open font {}: {}", fontPath_, TTF_GetError());
  // A failed open is kept as null, so it is not retried or logged on every draw until End clears
  // the map.
  fonts_[sizePx] = f;
  return f;
}

// The pointer leads into the cache and holds until End empties it. Null when the font or the
// rendering fails; such failures are not cached.
const Painter2D::TextTexture* Painter2D::TextureFor(const std::string& utf8, int sizePx) {
  auto key = std::make_tuple(utf8, sizePx);
  auto it = texts_.find(key);
  if (it != texts_.end()) return &it->second;
  TTF_Font* font = FontOfSize(sizePx);
  if (!font) return nullptr;
  // Rendered white; the colour is applied when drawing, so one texture serves every colour.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // The format names a packed 32-bit value; on a little-endian machine its bytes lie as R, G, B,
  // A, the order the upload below reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  TextTexture t;
  t.w = rgba->w;
  t.h = rgba->h;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // SDL may pad its rows, so GL is told the real row length in pixels: a pitch of 288 bytes is 72
  // pixels, even for text 70 wide. It is set back to 0 afterwards so that other uploads are not
  // skewed.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &texts_.emplace(key, t).first->second;
}

// Centred on both axes. Text larger than the box sticks out evenly: 120 pixels in a box of 100
// start 10 to the left of it.
void Painter2D::DrawText(const std::string& utf8, Rect box, int sizePx, engine::Color c) {
  engine::Vec2 size = MeasureText(utf8, sizePx);
  DrawTextAt(utf8, box.x + (box.w - size.x) * 0.5f, box.y + (box.h - size.y) * 0.5f, sizePx, c);
}

// Measuring renders and caches the texture, so it needs the GL context, and a draw of the same
// text right after finds it ready.
engine::Vec2 Painter2D::MeasureText(const std::string& utf8, int sizePx) {
  if (!ttf_ || utf8.empty() || sizePx <= 0) return {};
  const TextTexture* t = TextureFor(utf8, ClampTextSize(sizePx));
  return t ? engine::Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : engine::Vec2{};
}

void Painter2D::DrawTextAt(const std::string& utf8, float x, float y, int sizePx, engine::Color c) {
  if (!ttf_ || utf8.empty() || sizePx <= 0) return;
  const TextTexture* t = TextureFor(utf8, ClampTextSize(sizePx));
  if (t) DrawQuad({x, y, static_cast<float>(t->w), static_cast<float>(t->h)}, 0, c, t->texture);
}

}  // namespace desktop
