#pragma once
// A lamp-lit trigger volume: characters standing in it look brighter while the lamps are on.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SkinMeshMaterialColorModifier;

class LightArea : public engine::Component {
 public:
  // The model root of the character a collider belongs to; null when it is no character. By
  // default the collider's LinkRole names the character; tests may put their own lookup in.
  using CharacterRootLookup = std::function<engine::Transform*(engine::GameObject& colliderObject)>;
  static void SetCharacterRootLookup(CharacterRootLookup lookup);

  // Lamps on: the area and its collider enabled; off: both disabled, every lit character reverted.
  void SetLit(bool on);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

  size_t LitCount() const { return _modifiers.size(); }

 private:
  static engine::GameObject* MeshOf(engine::GameObject& colliderObject);

  std::vector<engine::Handle<SkinMeshMaterialColorModifier>> _modifiers;
};

}  // namespace game
