#pragma once
// The rewarded-video stand-in on screen: a panel over the dimmed game with Watch, Fail and Close.
#include <optional>

#include "desktop/desktop_host.h"
#include "desktop/painter_2d.h"

namespace desktop {

struct VideoOverlayLayout {
  Rect panel, watch, fail, close;
};

// For a screen of `width` x `height` pixels.
VideoOverlayLayout LayoutVideoOverlay(int width, int height);
// The button under the pixel (from the top left), if any.
std::optional<VideoChoice> HitVideoOverlay(const VideoOverlayLayout& layout, float x, float y);
void DrawVideoOverlay(Painter2D& painter, const VideoOverlayLayout& layout, int width, int height);

}  // namespace desktop
