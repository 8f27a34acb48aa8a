#pragma once
// The activation, deactivation and teardown walks shared by GameObject, Transform and Engine.
#include <memory>

namespace engine {
class GameObject;
class Component;

namespace lifecycle {
// `obj` has just become active in the hierarchy: Awake / OnEnable through its subtree.
void Activate(GameObject& obj);
// `obj` has just stopped being active in the hierarchy: OnDisable through its subtree.
void Deactivate(GameObject& obj);
// A component just attached to an active object.
void WakeComponent(Component& c);
// OnDisable (if live) and OnDestroy (if it woke) for one component.
void TearDownComponent(Component& c);
// OnDisable, then children, then OnDestroy, for a whole subtree that is about to be freed.
void TearDown(GameObject& obj);
// Appends `child` under `parent` (no world-pose change) and runs activation if it became active.
GameObject* AttachChild(GameObject& parent, std::unique_ptr<GameObject> child);
// Takes `child` out from under `parent` as a detached tree (no callbacks).
std::unique_ptr<GameObject> DetachChild(GameObject& parent, GameObject& child);
// Marks the subtree destroyed so handles read null at once.
void MarkSubtreeDead(GameObject& obj);
}  // namespace lifecycle
}  // namespace engine
