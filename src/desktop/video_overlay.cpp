/*
 * Lays out, hit-tests and paints a modal panel with three buttons. The layout is a plain value
 * computed from the screen size, and both the hit test and the drawing read their rectangles from
 * it, so passing the same layout to both keeps clicks matched to what is shown.
 */
#include "desktop/video_overlay.h"

#include <algorithm>

namespace desktop {

using engine::Color;

VideoOverlayLayout LayoutVideoOverlay(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float pw = std::min(w * 0.8f, 520.0f), ph = std::min(h * 0.6f, 300.0f);
  VideoOverlayLayout l;
  l.panel = {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
  float gap = pw * 0.04f;
  // Three buttons and four equal gaps fill the panel's width: at 800 x 600 the panel is 520 wide,
  // the gap 20.8 and each button 145.6.
  float bw = (pw - 4 * gap) / 3, bh = ph * 0.2f;
  float by = l.panel.y + ph - bh - ph * 0.08f;
  l.watch = {l.panel.x + gap, by, bw, bh};
  l.fail = {l.watch.x + bw + gap, by, bw, bh};
  l.close = {l.fail.x + bw + gap, by, bw, bh};
  return l;
}

std::optional<VideoChoice> HitVideoOverlay(const VideoOverlayLayout& l, float x, float y) {
  if (l.watch.Contains(x, y)) return VideoChoice::Watch;
  if (l.fail.Contains(x, y)) return VideoChoice::Fail;
  if (l.close.Contains(x, y)) return VideoChoice::Close;
  return std::nullopt;
}

void DrawVideoOverlay(Painter2D& p, const VideoOverlayLayout& l, int width, int height) {
  // Painting runs back to front: the dimming layer, the panel, then text and buttons.
  p.FillRoundedRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, Color{0, 0, 0, 0.55f});
  // Everything scales with the panel, so small windows stay legible.
  float ph = l.panel.h;
  // Rounds to the nearest whole pixel size; a 300 px panel gives a 33 px title.
  auto px = [](float v) { return static_cast<int>(v + 0.5f); };
  p.FillRoundedRect(l.panel, ph * 0.06f, Color{0.16f, 0.17f, 0.22f, 0.97f});
  Rect title{l.panel.x, l.panel.y + ph * 0.08f, l.panel.w, ph * 0.2f};
  p.DrawText("Rewarded video", title, px(ph * 0.11f), Color::White());
  Rect note{l.panel.x, l.panel.y + ph * 0.3f, l.panel.w, ph * 0.15f};
  p.DrawText("Watch to get the reward", note, px(ph * 0.07f), Color{0.8f, 0.8f, 0.85f, 1});
  struct Button {
    const Rect& r;
    const char* label;
    Color c;
  };
  for (const Button& b : {Button{l.watch, "Watch", {0.25f, 0.7f, 0.35f, 1}}, Button{l.fail, "Fail", {0.8f, 0.3f, 0.25f, 1}},
                          Button{l.close, "Close", {0.45f, 0.47f, 0.52f, 1}}}) {
    p.FillRoundedRect(b.r, b.r.h * 0.25f, b.c);
    p.DrawText(b.label, b.r, px(b.r.h * 0.45f), Color::White());
  }
}

}  // namespace desktop
