/*
 * Registers the collider, character controller and rigidbody types under their text names, with
 * the fields that can be loaded and saved for each. A shared helper adds the two fields common to
 * colliders, and the calls then chain on what is particular to the type.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/registry.h"

namespace engine {

namespace {
template <class T>
TypeBuilder<T> RegisterCollider(ComponentRegistry& r, const std::string& name) {
  TypeBuilder<T> b = r.Register<T>(name);
  // Both members belong to Collider, so T must derive from it or Field will not compile; every T
  // gets its own entry for them.
  b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  return b;
}
}  // namespace

void RegisterPhysicsComponents() {
  auto& r = ComponentRegistry::Instance();
  RegisterCollider<BoxCollider>(r, "BoxCollider").Field("size", &BoxCollider::size);
  RegisterCollider<SphereCollider>(r, "SphereCollider").Field("radius", &SphereCollider::radius);
  RegisterCollider<CapsuleCollider>(r, "CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  RegisterCollider<CharacterController>(r, "CharacterController")
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("stepOffset", &CharacterController::stepOffset);
  r.Register<Rigidbody>("Rigidbody").Field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace engine
