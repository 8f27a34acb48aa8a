/*
 * Finds the character behind a scene object, or null when object, link or owner is missing.
 */
#include "game/characters/link_role.h"

#include "engine/game_object.h"

namespace game {

Role* LinkRole::RoleOf(const engine::GameObject* go) {
  if (!go) return nullptr;
  auto* link = go->GetComponent<LinkRole>();
  return link ? link->Owner : nullptr;
}

}  // namespace game
