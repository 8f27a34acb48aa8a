/*
 * Copies a GameObject subtree and places the copy in the engine. The work takes two passes:
 * CloneTree builds the new objects and records which copy belongs to which source address, then
 * CloneDetached uses that map to redirect component fields. The tree stays detached during both
 * passes, and Instantiate then hands it to a parent or to the active scene.
 */
#include "engine/instantiate.h"

#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

std::unique_ptr<GameObject> Instantiator::CloneTree(const GameObject& src, RemapTable& map,
                                                    std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = GameObject::CreateDetached(src.name());
  copy->tag_ = src.tag_;
  copy->layer_ = src.layer_;
  copy->activeSelf_ = src.activeSelf_;
  Transform& t = copy->transform();
  t.localPosition_ = src.transform().localPosition_;
  t.localRotation_ = src.transform().localRotation_;
  t.localScale_ = src.transform().localScale_;
  map[&src] = copy.get();
  // Transforms are mapped as well as objects, because a field may refer to a Transform directly.
  map[&src.transform()] = &t;
  auto& registry = ComponentRegistry::Instance();
  for (auto& c : src.components_) {
    if (c.get() == src.transform_ || !c->IsAlive()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type || !type->clone) {
      LOG_ERROR("Instantiate: component {} on '{}' cannot be copied (not registered as copyable)",
                typeid(*c).name(), src.name());
      continue;
    }
    auto cc = type->clone(*c);
    cc->gameObject_ = copy.get();
    // A detached copy can be made with no current engine; it then gets no new sequence number
    // here.
    if (Engine::HasCurrent()) cc->creationSeq_ = Engine::Current().NextCreationSeq();
    map[c.get()] = cc.get();
    pairs.emplace_back(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : src.children_) {
    if (!ch->IsAlive()) continue;
    auto cch = CloneTree(*ch, map, pairs);
    // Plain pointer linking is enough: local poses were copied, and activation comes later, when
    // the finished tree is attached.
    cch->transform_->parent_ = copy->transform_;
    copy->children_.push_back(std::move(cch));
  }
  return copy;
}

std::unique_ptr<GameObject> Instantiator::CloneDetached(const GameObject& source) {
  RemapTable map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copy = CloneTree(source, map, pairs);
  auto& registry = ComponentRegistry::Instance();
  // Remapping waits for the whole tree because a field may point at a sibling that is copied
  // later. The type is non-null here, since CloneTree pairs only components whose type it found.
  for (auto& [from, to] : pairs) {
    const ComponentType* type = registry.TypeOf(*from);
    for (const FieldInfo& f : type->fields)
      if (f.remap) f.remap(*to, map);
  }
  return copy;
}

GameObject* Instantiate(const GameObject& source, Transform* parent) {
  auto copy = Instantiator::CloneDetached(source);
  Instantiator::MarkTemplate(*copy, false);
  if (parent) return lifecycle::AttachChild(parent->gameObject(), std::move(copy));
  Engine& e = Engine::Current();
  return e.AddRoot(std::move(copy), e.activeSceneId());
}

GameObject* Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
  auto copy = Instantiator::CloneDetached(source);
  Instantiator::MarkTemplate(*copy, false);
  GameObject* raw = copy.get();
  // Place before activation so Awake/OnEnable see the final pose.
  Vec3 ppos = parent ? parent->position() : Vec3{};
  Quat prot = parent ? parent->rotation() : Quat{};
  // Turns the world pose into a local one: under an unrotated parent at x = 10, a wanted x of 12
  // becomes local x 2.
  raw->transform().SetLocalPosition(prot.Inverse() * (position - ppos));
  raw->transform().SetLocalRotation(prot.Inverse() * rotation);
  if (parent) return lifecycle::AttachChild(parent->gameObject(), std::move(copy));
  Engine& e = Engine::Current();
  return e.AddRoot(std::move(copy), e.activeSceneId());
}

}  // namespace engine
