// A light area with the real player: the chef's "Mesh" brightens inside and is itself again outside.
#include <gtest/gtest.h>

#include "../characters/character_test_support.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/link_role.h"
#include "game/characters/material_color_modifier.h"
#include "game/characters/player.h"
#include "game/world/light_area.h"

namespace game::testing {
namespace {

// Calls a light area's trigger handlers directly with the collider of a real player's model, so no
// physics step is needed, and checks that the area puts a colour modifier on the "Mesh" child and
// counts it as lit only between enter and exit.
struct LightAreaWithPlayer : CharacterStreet {};

TEST_F(LightAreaWithPlayer, ChefMeshLitInsideAndRevertedOutside) {
  std::unique_ptr<Player> player = MakePlayer();
  engine::GameObject* model = player->Model();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(LinkRole::RoleOf(model), player.get());
  engine::Transform* mesh = model->transform().FindChild("Mesh");
  ASSERT_NE(mesh, nullptr);
  auto* collider = model->GetComponent<engine::Collider>();
  // The handlers need a collider to be called with, so one is added only if the model has none.
  if (!collider) collider = model->AddComponent<engine::BoxCollider>();

  auto* area = engine::GameObject::Create("LampArea")->AddComponent<LightArea>();
  area->OnTriggerEnter(*collider);
  auto* mod = mesh->gameObject().GetComponent<SkinMeshMaterialColorModifier>();
  ASSERT_NE(mod, nullptr) << "added to the character's mesh";
  EXPECT_EQ(area->LitCount(), 1u);
  area->OnTriggerExit(*collider);
  EXPECT_EQ(area->LitCount(), 0u);
  // Leaving ends the lighting but not the component: the same pointer shows that it was neither
  // removed nor replaced.
  EXPECT_EQ(mesh->gameObject().GetComponent<SkinMeshMaterialColorModifier>(), mod) << "kept for later areas";
  player->Destroy();
}

}  // namespace
}  // namespace game::testing
