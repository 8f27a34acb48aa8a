/*
 * Turns trigger contacts into calls on the player and the current wave. The catching zone filters
 * for a landed grasshopper, turns its owner's model, starts the swing and passes the hit to the
 * wave. The field trigger switches the player's swatter mode on and off while the wave reports
 * grasshoppers in the scene.
 */
#include "game/activities/grasshopper_areas.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/activities/grasshopper.h"
#include "game/activities/grasshopper_target_point.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/characters/player.h"
#include "game/frame/layer_tools.h"
#include "game/world/world_links.h"

namespace game {

namespace {
// The layer test comes first, so the role lookup runs only for objects on the player layer. An
// unset lookup or a role that is not a Player gives null.
Player* PlayerOf(engine::Collider& other) {
  if (other.gameObject().layer() != LayerTools::Player()) return nullptr;
  auto& links = WorldLinks::Current();
  return dynamic_cast<Player*>(links.roleOf ? links.roleOf(other.gameObject()) : nullptr);
}
}  // namespace

// CaptureGrasshopperArea is not registered here; LinkGrasshopperWave adds it to the swatter in
// code.
void RegisterGrasshopperComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<GrasshopperTargetPoint>("GrasshopperTargetPoint").Field("FramsID", &GrasshopperTargetPoint::FramsID);
  r.Register<GrasshopperAreaTrigger>("GrasshopperAreaTrigger");
  r.Register<Grasshopper>("Grasshopper");
}

void CaptureGrasshopperArea::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != LayerTools::NPC()) return;
  auto* g = other.gameObject().GetComponent<Grasshopper>();
  if (g) Swat(*g);
}

void CaptureGrasshopperArea::Swat(Grasshopper& grasshopper) {
  // Owner is null while the swatter is disarmed, so a contact then does nothing.
  if (grasshopper.IsFlying || !Owner) return;
  if (engine::Transform* root = Owner->GetRoot())
    if (engine::Transform* model = root->Find("Model")) {
      engine::Vec3 to = grasshopper.transform().position() - model->position();
      // Height is dropped so that the model turns without tilting.
      to.y = 0;
      if (std::sqrt(to.x * to.x + to.z * to.z) > 1e-4f) model->LookAt(model->position() + to);
    }
  Owner->Deinsectization();
  if (GrasshopperWaveManager* wave = GrasshopperWaveManager::Current()) wave->HitGrasshopper(grasshopper);
}

// Handled on stay rather than on enter, so a player already standing in the field when
// grasshoppers appear is picked up too.
void GrasshopperAreaTrigger::OnTriggerStay(engine::Collider& other) {
  if (Player* p = PlayerOf(other)) PlayerInside(*p);
}

void GrasshopperAreaTrigger::OnTriggerExit(engine::Collider& other) {
  if (Player* p = PlayerOf(other)) PlayerLeft(*p);
}

void GrasshopperAreaTrigger::PlayerInside(Player& player) {
  GrasshopperWaveManager* wave = GrasshopperWaveManager::Current();
  if (wave && wave->HasGrasshopperInScene) player.SetDeinsectization();
}

void GrasshopperAreaTrigger::PlayerLeft(Player& player) {
  GrasshopperWaveManager* wave = GrasshopperWaveManager::Current();
  if (wave && wave->HasGrasshopperInScene) player.EndDeinsectization();
}

}  // namespace game
