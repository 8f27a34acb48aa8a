/*
 * Walks the active scene objects and collects their enabled images and texts as flat draw items
 * with screen-space corners, tint and text scale. Widgets on world-space canvases are projected
 * through a camera, while the others use their world corners directly as pixels. The two groups
 * are sorted separately and joined with the world group first, giving a back-to-front list.
 */
#include "desktop/widget_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace desktop {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Pending {
  WidgetItem item;
  int sortingOrder = 0;
  int order = 0;
  float depth = 0;  // world canvases: distance along the camera's forward
};

// Visits a parent before its children, and an inactive object cuts off its whole subtree. This
// order decides what covers what when the later sorts find equal keys.
void Walk(engine::GameObject& g, const std::function<void(engine::GameObject&)>& fn) {
  if (!g.activeInHierarchy()) return;
  fn(g);
  engine::Transform& t = g.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), fn);
}

}  // namespace

Color SpritePlaceholderColor(const std::string& sprite) {
  // FNV-1a of the name picks a hue; saturation and value stay fixed so every placeholder reads.
  uint32_t h = 2166136261u;
  for (unsigned char c : sprite) h = (h ^ c) * 16777619u;
  // Hue runs from 0 up to but not including 6, one unit per 60 degrees, so its whole part selects
  // the sector in the switch.
  float hue = static_cast<float>(h % 360u) / 60.0f;
  float s = 0.55f, v = 0.9f;
  // For a hue of 90 degrees (1.5), c is 0.495, x 0.2475 and m 0.405, giving about (0.65, 0.9,
  // 0.41).
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

std::vector<WidgetItem> GatherWidgets(engine::Engine& eng, const engine::Camera* camera) {
  std::vector<Pending> world, screen;
  int order = 0;
  eng.ForEachRootInOrder([&](engine::GameObject& root) {
    Walk(root, [&](engine::GameObject& g) {
      for (auto& comp : g.components()) {
        auto* graphic = dynamic_cast<engine::Graphic*>(comp.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        auto* image = dynamic_cast<engine::Image*>(graphic);
        auto* text = dynamic_cast<engine::Text*>(graphic);
        engine::Canvas* canvas = engine::Canvas::Of(g);
        engine::RectTransform* rt = g.GetComponent<engine::RectTransform>();
        if ((!image && !text) || !canvas || !rt) continue;
        engine::Canvas* rootCanvas = canvas->rootCanvas();
        Pending p;
        p.item.image = image;
        p.item.text = text;
        p.item.color = graphic->color;
        // Group fading is folded into the colour here, so the item's alpha is already the final
        // one.
        p.item.color.a *= engine::CanvasGroup::EffectiveAlpha(g);
        p.sortingOrder = canvas->EffectiveSortingOrder();
        p.order = order++;
        std::array<Vec3, 4> wc = rt->GetWorldCorners();
        float localHeight = rt->rect().height;
        if (rootCanvas && rootCanvas->renderMode == engine::RenderMode::WorldSpace) {
          // The canvas's own camera wins over the one passed in; with neither, the widget is left
          // out.
          const engine::Camera* cam = rootCanvas->worldCamera.Get() ? rootCanvas->worldCamera.Get() : camera;
          if (!cam) continue;
          bool behind = false;
          for (size_t i = 0; i < 4; ++i) {
            Vec3 s = cam->WorldToScreenPoint(wc[i]);
            // One corner at or before the near plane drops the whole widget, since projected
            // positions there are not usable for a quad.
            if (s.z <= cam->nearClipPlane) behind = true;
            p.item.corners[i] = {s.x, s.y};
          }
          if (behind) continue;
          p.item.world = true;
          // By canvas, so a bubble's text never sorts behind its own background.
          Vec3 at = rootCanvas->transform().position();
          p.depth = engine::Dot(at - cam->transform().position(), cam->transform().forward());
        } else {
          for (size_t i = 0; i < 4; ++i) p.item.corners[i] = {wc[i].x, wc[i].y};
        }
        // The length of the left edge, not its y difference, is measured, so rotation does not
        // shrink text. A rect 50 units high that covers 75 pixels gives 1.5; a rect with no height
        // falls back to 1.
        Vec2 up = p.item.corners[1] - p.item.corners[0];
        float h = std::sqrt(up.x * up.x + up.y * up.y);
        p.item.pixelsPerUnit = localHeight > 1e-6f ? h / localHeight : 1.0f;
        (p.item.world ? world : screen).push_back(p);
      }
    });
    return true;
  });
  // Lower sorting orders come first, then farther canvases: at equal order, depth 10 is drawn
  // before depth 4. Stability matters, because widgets of one canvas tie on both keys and must
  // keep their walk order.
  std::stable_sort(world.begin(), world.end(), [](const Pending& a, const Pending& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  std::stable_sort(screen.begin(), screen.end(),
                   [](const Pending& a, const Pending& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<WidgetItem> out;
  out.reserve(world.size() + screen.size());
  // World widgets go first whatever their sorting order, so screen widgets always end up on top of
  // them.
  for (auto* list : {&world, &screen})
    for (Pending& p : *list) out.push_back(p.item);
  return out;
}

}  // namespace desktop
