/*
 * Builds a hired worker from its design row. The constructor looks the row up once and takes the
 * model name and building ids from it for the later loading and goal code. An id without a row
 * still gives a constructed worker, but _row stays null and the rest point falls back to the zero
 * vector.
 */
#include "game/characters/staff.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"
#include "game/characters/character_world.h"
#include "game/characters/mover.h"
#include "game/characters/npc_tables.h"
#include "game/characters/npc_world.h"
#include "game/data/item_readers.h"

namespace game {

Staff::Staff(int id) : Npc(id) {
  _row = StaffRow(Tid);
  if (!_row) {
    LOG_ERROR("cannot find this row with id = {}", Tid);
    return;
  }
  PrefabName = _row->BaseOutFit;
  if (!_row->PutList.empty()) _targetBuildings = PutListIds(*_row);
}

void Staff::OnLoadCompleted() {
  Npc::OnLoadCompleted();
  // Leftovers of the pooled model's previous wearer.
  if (engine::Transform* attach = GetAttachPoint())
    for (int i = attach->childCount() - 1; i >= 0; --i) engine::Destroy(&attach->GetChild(i)->gameObject());
  if (IHudManager* huds = CharacterWorld::Current().huds) HUD = huds->CreateNpcHUD(Model());
}

void Staff::SetAnimatorSpeed() {
  Role::SetAnimatorSpeed();
  // The navigation agent keeps a speed of its own, so a new value must be passed on to it.
  if (Mover* mover = GetMover())
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetSpeed(Speed());
}

engine::Vec3 Staff::GetRestPoint() { return _row ? StayPointOrOrigin(*_row) : engine::Vec3{}; }

}  // namespace game
