/*
 * Finds the graphics under a screen point by a depth-first walk of the active hierarchy, and
 * converts screen points into a rectangle's local units. Collect filters each graphic by canvas,
 * raycaster, groups and rectangle, and RaycastUi sorts what is left. The rectangle test lays out
 * the rectangle and its ancestors first, so a hit test can write to transforms.
 */
#include "engine/ui/raycast.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool HasRaycaster(const Canvas& c) {
  for (GraphicRaycaster* r : c.gameObject().GetComponents<GraphicRaycaster>())
    if (r->enabled()) return true;
  return false;
}

void Collect(GameObject& g, Vec2 screen, int& order, std::vector<UiHit>& out) {
  // The object's own flag is enough, because the walk does not enter the children of an inactive
  // object.
  if (!g.activeSelf() || g.IsDestroyed()) return;
  for (Canvas* c : g.GetComponents<Canvas>())
    if (!c->enabled()) return;  // a disabled canvas hides its subtree
  // Counted for objects without graphics too and carried across roots, so at equal sorting order a
  // child outranks its parent and a later sibling outranks an earlier one's subtree.
  ++order;
  for (Graphic* gr : g.GetComponents<Graphic>()) {
    if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
    Canvas* canvas = Canvas::Of(g);
    if (!canvas || !HasRaycaster(*canvas)) continue;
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
  // Graphics on one object tie on both keys, and the stable sort leaves them in the order Collect
  // found them.
  std::stable_sort(hits.begin(), hits.end(), [](const UiHit& a, const UiHit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.order > b.order;
  });
  return hits;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screen, const Camera* camera,
                                                              Vec2& local) {
  Canvas* canvas = Canvas::Of(rect.gameObject());
  if (!canvas) return false;
  rect.Refresh();
  const Transform& t = rect.transform();
  Canvas* root = canvas->rootCanvas();
  Vec3 world{screen.x, screen.y, 0};
  if (root->renderMode == RenderMode::WorldSpace) {
    const Camera* cam = camera ? camera : root->worldCamera ? root->worldCamera.Get() : Camera::main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(world);
    Vec3 normal = t.forward();
    float facing = Dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane through the pivot: from z -10 looking along +z at a
    // plane at z 0 it is 10 / 1 = 10.
    float dist = Dot(t.position() - ray.origin, normal) / facing;
    if (dist < 0) return false;
    world = ray.GetPoint(dist);
  }
  Vec3 p = t.InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vec2 screen, const Camera* camera) {
  Vec2 local;
  // The point and the rectangle both have the pivot as origin, so they compare directly.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
