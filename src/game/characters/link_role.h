#pragma once
// Put on every character model: the way from a touched collider back to its character.
#include "engine/component.h"

namespace game {

class Role;

class LinkRole : public engine::Component {
 public:
  // Cleared by the role before the component goes, so a stale link never names a dead role.
  Role* Owner = nullptr;

  // The role behind a collider's object, or null.
  static Role* RoleOf(const engine::GameObject* go);
};

}  // namespace game
