/*
 * Builds scene objects, answers questions about their place in the hierarchy and turns changes of
 * state into lifecycle calls. An object owns its components and children, while the template flag
 * and scene id are kept on the root, so queries climb the parent chain to reach them.
 * activeInHierarchy is the central test: it decides whether SetActive and AttachComponent run
 * callbacks and which objects the searches can see.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  // Without an engine the number is 0, which sorts before any number an engine hands out, as those
  // begin at 1.
  t->creationSeq_ = Engine::HasCurrent() ? Engine::Current().NextCreationSeq() : 0;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first so their handles drop while the parent still exists.
  children_.clear();
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<GameObject>(new GameObject(name));
}

// The object is activated before it has any component besides its Transform; components added
// later wake one by one as they are attached.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  auto obj = CreateDetached(name);
  GameObject* raw = obj.get();
  Engine& e = Engine::Current();
  if (parent) {
    lifecycle::AttachChild(parent->gameObject(), std::move(obj));
  } else {
    e.AddRoot(std::move(obj), e.activeSceneId());
  }
  return raw;
}

bool GameObject::IsTemplate() const {
  const GameObject* g = this;
  while (g->transform_->parent_) g = &g->transform_->parent_->gameObject();
  return g->isTemplate_;
}

int GameObject::sceneId() const {
  const GameObject* g = this;
  while (g->transform_->parent_) g = &g->transform_->parent_->gameObject();
  return g->sceneId_;
}

GameObject* GameObject::ParentObject() const {
  return transform_->parent_ ? &transform_->parent_->gameObject() : nullptr;
}

// Every ancestor must be switched on and alive, and the root must be in a scene and not a
// template. An object marked dead by Destroy therefore counts as inactive before it is freed.
bool GameObject::activeInHierarchy() const {
  const GameObject* g = this;
  for (;;) {
    if (!g->activeSelf_ || !g->IsAlive()) return false;
    if (!g->transform_->parent_) break;
    g = &g->transform_->parent_->gameObject();
  }
  return g->sceneId_ != 0 && !g->isTemplate_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Compared before and after because the flag alone decides nothing: switching on a child under
  // an inactive parent changes only activeSelf_, and callbacks wait until the parent is activated.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was == now) return;
  if (now)
    lifecycle::Activate(*this);
  else
    lifecycle::Deactivate(*this);
}

// The owner is set and the component is in the list before it wakes, so its handlers can already
// use gameObject() and find it with GetComponent.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  if (Engine::HasCurrent()) c->creationSeq_ = Engine::Current().NextCreationSeq();
  components_.push_back(std::move(component));
  if (activeInHierarchy()) lifecycle::WakeComponent(*c);
  return c;
}

void GameObject::RemoveComponent(Component* component) {
  if (!component || component == transform_) return;
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == component; });
  if (it == components_.end()) return;
  lifecycle::TearDownComponent(*component);
  // Teardown may have changed the list; look again before erasing.
  it = std::find_if(components_.begin(), components_.end(),
                    [&](const std::unique_ptr<Component>& p) { return p.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

namespace {
// Checks a parent before its children and skips the whole subtree of an inactive object.
GameObject* FindIn(GameObject& g, const std::function<bool(GameObject&)>& pred) {
  if (!g.activeInHierarchy()) return nullptr;
  if (pred(g)) return &g;
  for (int i = 0; i < g.transform().childCount(); ++i)
    if (auto* r = FindIn(g.transform().GetChild(i)->gameObject(), pred)) return r;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  Engine::Current().ForEachRootInOrder([&](GameObject& root) {
    found = FindIn(root, [&](GameObject& g) { return g.name() == name; });
    // Returning false ends the walk over the roots, so it goes on only while nothing has been
    // found.
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  Engine::Current().ForEachRootInOrder([&](GameObject& root) {
    found = FindIn(root, [&](GameObject& g) { return g.CompareTag(tag); });
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  // A std::function rather than a plain lambda, so that the body can call itself by name.
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    if (g.CompareTag(tag)) out.push_back(&g);
    for (int i = 0; i < g.transform().childCount(); ++i) walk(g.transform().GetChild(i)->gameObject());
  };
  Engine::Current().ForEachRootInOrder([&](GameObject& root) {
    walk(root);
    return true;
  });
  return out;
}

}  // namespace engine
