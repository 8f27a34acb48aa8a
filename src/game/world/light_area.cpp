/*
 * Brightens characters that enter a trigger volume and restores them when they leave or the area
 * is disabled. A collider is traced to its character's "Mesh" child, whose colour modifier makes
 * the change, and _modifiers remembers the changed ones so that OnDisable can revert those still
 * inside.
 */
#include "game/world/light_area.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "game/characters/link_role.h"
#include "game/characters/material_color_modifier.h"
#include "game/characters/role.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
struct CharacterRootLookupTag;
LightArea::CharacterRootLookup& Lookup() {
  return ContextValue<CharacterRootLookupTag, LightArea::CharacterRootLookup>();
}
}  // namespace

void LightArea::SetCharacterRootLookup(CharacterRootLookup lookup) { Lookup() = std::move(lookup); }

// No character, no root or no "Mesh" child gives null, and the trigger handlers then ignore the
// collider. An installed lookup replaces the LinkRole path altogether, even when it returns null.
engine::GameObject* LightArea::MeshOf(engine::GameObject& colliderObject) {
  engine::Transform* root = nullptr;
  if (Lookup()) {
    root = Lookup()(colliderObject);
  } else if (Role* role = LinkRole::RoleOf(&colliderObject)) {
    root = role->GetRoot();
  }
  engine::Transform* mesh = root ? root->FindChild("Mesh") : nullptr;
  return mesh ? &mesh->gameObject() : nullptr;
}

void LightArea::SetLit(bool on) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(on);
  SetEnabled(on);
}

void LightArea::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* mesh = MeshOf(other.gameObject());
  if (!mesh) return;
  auto* mod = mesh->GetComponent<SkinMeshMaterialColorModifier>();
  if (!mod) mod = mesh->AddComponent<SkinMeshMaterialColorModifier>();
  mod->ChangeColor();
  // The same modifier can come in again through another collider; it is listed once so that
  // LitCount does not count it twice.
  for (auto& h : _modifiers)
    if (h.Get() == mod) return;
  _modifiers.emplace_back(mod);
}

void LightArea::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* mesh = MeshOf(other.gameObject());
  auto* mod = mesh ? mesh->GetComponent<SkinMeshMaterialColorModifier>() : nullptr;
  if (!mod) return;
  mod->Revert();
  std::erase_if(_modifiers, [mod](const auto& h) { return h.Get() == mod; });
}

void LightArea::OnDisable() {
  // A handle is empty when its modifier was destroyed while listed, so it is skipped.
  for (auto& h : _modifiers)
    if (SkinMeshMaterialColorModifier* mod = h.Get()) mod->Revert();
  _modifiers.clear();
}

}  // namespace game
