/*
 * Runs component callbacks as objects are activated, deactivated, attached and destroyed. Two
 * flags per component drive it: awoken pairs one Awake with one OnDestroy, and live pairs each
 * OnEnable with an OnDisable. Callbacks can change the tree while it is being walked, so flags are
 * set before the calls and the active state is checked again between them.
 */
#include "engine/lifecycle.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

// Friend access lives in these small helpers.
struct LifecycleAccess {
  static bool& awoken(Component& c) { return c.awoken_; }
  static bool& live(Component& c) { return c.live_; }
  static bool enabled(Component& c) { return c.enabled_; }
  static std::vector<std::unique_ptr<GameObject>>& children(GameObject& g) { return g.children_; }
  static Transform*& parent(Transform& t) { return t.parent_; }
  static void MarkDead(Object& o) { o.MarkDead(); }
};

namespace lifecycle {
namespace {

bool IsTransform(Component& c) { return dynamic_cast<Transform*>(&c) != nullptr; }

void GoLive(Component& c) {
  // Set before OnEnable so that a nested WakeComponent call does not enable the component twice.
  LifecycleAccess::live(c) = true;
  Engine::Current().OnComponentLive(&c);
  c.OnEnable();
}

void GoDead(Component& c) {
  // Cleared first for the same reason: a nested Deactivate must not call OnDisable again.
  LifecycleAccess::live(c) = false;
  Engine::Current().OnComponentDead(&c);
  c.OnDisable();
}

}  // namespace

void WakeComponent(Component& c) {
  if (IsTransform(c) || !c.IsAlive()) return;
  GameObject& obj = c.gameObject();
  if (!LifecycleAccess::awoken(c)) {
    LifecycleAccess::awoken(c) = true;
    c.Awake();
    // Awake may have deactivated its own object, in which case OnEnable has to wait for the next
    // activation.
    if (!obj.activeInHierarchy()) return;
  }
  if (LifecycleAccess::enabled(c) && !LifecycleAccess::live(c) && c.IsAlive()) GoLive(c);
}

void Activate(GameObject& obj) {
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < obj.components().size(); ++i) {
    if (!obj.activeInHierarchy()) return;
    WakeComponent(*obj.components()[i]);
  }
  auto& kids = LifecycleAccess::children(obj);
  for (size_t i = 0; i < kids.size(); ++i) {
    if (!obj.activeInHierarchy()) return;
    GameObject& ch = *kids[i];
    if (ch.activeSelf()) Activate(ch);
  }
}

void Deactivate(GameObject& obj) {
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component& c = *obj.components()[i];
    if (LifecycleAccess::live(c)) GoDead(c);
  }
  auto& kids = LifecycleAccess::children(obj);
  for (size_t i = 0; i < kids.size(); ++i) {
    GameObject& ch = *kids[i];
    // Children that are inactive themselves are skipped, since their subtree is not live through
    // this parent.
    if (ch.activeSelf()) Deactivate(ch);
  }
}

void TearDownComponent(Component& c) {
  if (LifecycleAccess::live(c)) GoDead(c);
  LifecycleAccess::MarkDead(c);
  if (LifecycleAccess::awoken(c)) {
    // Clearing the flag keeps OnDestroy from running twice, and a component that never woke gets
    // no OnDestroy.
    LifecycleAccess::awoken(c) = false;
    c.OnDestroy();
  }
}

// For a live parent and child the order is parent OnDisable, child OnDisable, child OnDestroy,
// parent OnDestroy. Nothing is freed here; the owner still holds the objects.
void TearDown(GameObject& obj) {
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component& c = *obj.components()[i];
    if (LifecycleAccess::live(c)) GoDead(c);
  }
  auto& kids = LifecycleAccess::children(obj);
  for (size_t i = 0; i < kids.size(); ++i) TearDown(*kids[i]);
  LifecycleAccess::MarkDead(obj);
  for (size_t i = 0; i < obj.components().size(); ++i) TearDownComponent(*obj.components()[i]);
}

GameObject* AttachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  // The parent link must be in place before activeInHierarchy is asked below, as the answer
  // depends on the ancestors.
  LifecycleAccess::parent(raw->transform()) = &parent.transform();
  LifecycleAccess::children(parent).push_back(std::move(child));
  if (raw->activeInHierarchy()) Activate(*raw);
  return raw;
}

// Hands ownership to the caller without running callbacks. Gives null when child is not a direct
// child of parent.
std::unique_ptr<GameObject> DetachChild(GameObject& parent, GameObject& child) {
  auto& kids = LifecycleAccess::children(parent);
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].get() != &child) continue;
    auto owned = std::move(kids[i]);
    kids.erase(kids.begin() + static_cast<long>(i));
    LifecycleAccess::parent(owned->transform()) = nullptr;
    return owned;
  }
  return nullptr;
}

// Runs no callbacks and leaves the awoken and live flags set, so a later TearDown still delivers
// OnDisable and OnDestroy, while WakeComponent already refuses these components.
void MarkSubtreeDead(GameObject& obj) {
  LifecycleAccess::MarkDead(obj);
  for (auto& c : obj.components()) LifecycleAccess::MarkDead(*c);
  for (auto& ch : LifecycleAccess::children(obj)) MarkSubtreeDead(*ch);
}

}  // namespace lifecycle
}  // namespace engine
