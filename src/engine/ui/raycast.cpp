#include "engine/ui/raycast.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool OnScreenCanvas(const GameObject& g) {
  Canvas* c = Canvas::Of(g);
  return c && c->rootCanvas()->renderMode != RenderMode::WorldSpace;
}

bool HasRaycaster(const Canvas& c) {
  for (GraphicRaycaster* r : c.gameObject().GetComponents<GraphicRaycaster>())
    if (r->enabled()) return true;
  return false;
}

void Collect(GameObject& g, Vec2 screen, int& order, std::vector<UiHit>& out) {
  if (!g.activeSelf() || g.IsDestroyed()) return;
  for (Canvas* c : g.GetComponents<Canvas>())
    if (!c->enabled()) return;  // a disabled canvas hides its subtree
  ++order;
  for (Graphic* gr : g.GetComponents<Graphic>()) {
    if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
    Canvas* canvas = Canvas::Of(g);
    if (!canvas || !HasRaycaster(*canvas) || canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
    if (!CanvasGroup::AllowsRaycasts(g)) continue;
    RectTransform* rt = g.GetComponent<RectTransform>();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screen)) continue;
    out.push_back({gr, canvas->EffectiveSortingOrder(), order});
  }
  Transform& t = g.transform();
  for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), screen, order, out);
}

}  // namespace

std::vector<UiHit> RaycastUi(Vec2 screen) {
  std::vector<UiHit> hits;
  if (!Engine::HasCurrent()) return hits;
  int order = 0;
  Engine::Current().ForEachRootInOrder([&](GameObject& root) {
    Collect(root, screen, order, hits);
    return true;
  });
  std::stable_sort(hits.begin(), hits.end(), [](const UiHit& a, const UiHit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.order > b.order;
  });
  return hits;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screen, const Component*,
                                                              Vec2& local) {
  if (!OnScreenCanvas(rect.gameObject())) return false;
  rect.Refresh();
  Vec3 p = rect.transform().InverseTransformPoint({screen.x, screen.y, 0});
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vec2 screen, const Component* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
