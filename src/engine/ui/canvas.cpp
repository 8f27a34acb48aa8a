/*
 * Answers which canvas an object belongs to and what its canvas groups allow, by walking from the
 * object up through its parents. Nothing is cached, so reparenting or toggling a component shows
 * at the next query. Canvas lookups stop at the first enabled canvas, while group queries fold
 * values over the ancestors.
 */
#include "engine/ui/canvas.h"

#include "engine/game_object.h"

namespace engine {

namespace {
Canvas* EnabledCanvasOn(const GameObject& g) {
  for (Canvas* c : g.GetComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}

// Walks the enabled groups from `obj` upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& obj, Fn fn) {
  for (const GameObject* g = &obj; g; g = g->ParentObject()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      fn(*cg);
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

Canvas* Canvas::Of(const GameObject& obj) {
  for (const GameObject* g = &obj; g; g = g->ParentObject())
    if (Canvas* c = EnabledCanvasOn(*g)) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject().ParentObject();
  return !p || !Of(*p);
}

Canvas* Canvas::rootCanvas() {
  // Not being a root proves that a parent exists and that Of finds a canvas from it, so neither
  // dereference meets null.
  Canvas* c = this;
  while (!c->isRootCanvas()) c = Of(*c->gameObject().ParentObject());
  return c;
}

int Canvas::EffectiveSortingOrder() {
  // A nested canvas of order 9 without override, under a root of order 5, yields 5.
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return Of(*gameObject().ParentObject())->EffectiveSortingOrder();
}

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
  float a = 1;
  ForEachGroup(obj, [&](CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
