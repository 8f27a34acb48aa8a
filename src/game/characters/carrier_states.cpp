/*
 * Drives a staff member's stop at a building and the trip to a trash bin. WaitState exchanges
 * items at one-second checkpoints and then follows the goal's State: 1 walks to the put building,
 * 2 takes the next goal or rests, 3 enters DiscardState. DiscardState walks to the nearest active
 * bin and leaves its id in kTargetBuildingId, which WaitState reads on entry.
 */
#include "game/characters/carrier_states.h"

#include <limits>

#include "engine/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"
#include "game/characters/carrier.h"
#include "game/characters/mover.h"
#include "game/characters/npc_world.h"
#include "game/characters/rest_state.h"
#include "game/characters/staff.h"
#include "game/characters/walk_state.h"

namespace game {

// States 2 and 3 move nothing, and a character that is not Staff is ignored.
void StaffPutOrTake(Npc& npc) {
  Goal* goal = npc.CurrentGoal();
  if (!goal || !dynamic_cast<Staff*>(&npc)) return;
  INpcBuilding* building = NpcBuilding(goal->BuildingId);
  if (!building) return;
  if (goal->State == 1) npc.Put(*building);
  else if (goal->State == 0) npc.Take(*building);
}

void WaitState::OnEnter(NpcFsm& fsm) {
  _theOwer = NpcOf(fsm);
  _targetBuildingId = fsm.GetInt(kTargetBuildingId);
  if (_theOwer) _theOwer->StopMove();
  _elapseSeconds = 0;
}

void WaitState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  float dt = static_cast<float>(elapse);
  _timer += dt;
  _elapseSeconds += dt;
  auto* staff = dynamic_cast<Staff*>(_theOwer);
  // Re-routing is tried only between checkpoints; at a checkpoint the exchange with the present
  // building comes first.
  if (_timer > 0 && _timer < kCheckpoint && staff && CheckGoalTargetChanged()) {
    fsm.ChangeState(FindNpcState(fsm, WalkState::kName));
    return;
  }
  if (_timer < kCheckpoint) return;
  // Must run before the goal is read below, because Take and Put change its State.
  PutOrTake();
  if (staff) {
    Goal* goal = staff->CurrentGoal();
    if (!goal) {
      fsm.ChangeState(FindNpcState(fsm, RestState::kName));
      return;
    }
    // A carrier that waited too long at the producer leaves with what it has. With empty hands,
    // Carrier::Put then ends the goal at State 2.
    if (_elapseSeconds >= kGiveUp && dynamic_cast<Carrier*>(staff) && goal->BuildingId == goal->TakeBuildingId) {
      goal->BuildingId = goal->PutBuildingId;
      goal->State = 1;
    }
    switch (goal->State) {
      case 3:
        fsm.ChangeState(FindNpcState(fsm, DiscardState::kName));
        return;
      case 2:
        fsm.ChangeState(FindNpcState(fsm, staff->NextGoal() ? WalkState::kName : RestState::kName));
        return;
      case 1:
        // The goal still points at the producer, so the destination is moved before walking. If
        // the put building or its point is missing, the old destination stays.
        if (INpcBuilding* put = NpcBuilding(goal->PutBuildingId)) {
          if (engine::GameObject* point = put->GetTakePoint()) {
            goal->BuildingObj = point;
            goal->destPoint = point->transform().position();
          }
        }
        fsm.ChangeState(FindNpcState(fsm, WalkState::kName));
        return;
      default:
        break;
    }
  }
  // Subtracting keeps the overshoot: 1.02 seconds leave 0.02 for the next checkpoint.
  _timer -= kCheckpoint;
}

void WaitState::PutOrTake() {
  Goal* goal = _theOwer ? _theOwer->CurrentGoal() : nullptr;
  // After a walk to the bin the target is the bin's id while the goal still names the put
  // building, so nothing is put there.
  if (!goal || goal->BuildingId != _targetBuildingId || !NpcBuilding(goal->BuildingId)) return;
  StaffPutOrTake(*_theOwer);
  _theOwer->PlayAction("Idle", false);
}

// Takes the first match in list order, without comparing distances. Both building ids, the object
// and the destination change together; Take refuses a building that is not the goal's
// TakeBuildingId.
bool WaitState::CheckGoalTargetChanged() {
  Goal* goal = _theOwer ? _theOwer->CurrentGoal() : nullptr;
  if (!goal || goal->State != 0) return false;
  INpcBuilding* farm = NpcBuilding(goal->TakeBuildingId);
  if (!farm || farm->Kind() != NpcBuildingKind::Farm) return false;
  auto& ofType = NpcWorld::Current().buildingsOfType;
  if (!ofType) return false;
  for (INpcBuilding* b : ofType(farm->BuildingType())) {
    if (!b || b == farm) continue;
    engine::GameObject* go = b->Object();
    if (!go || !go->activeInHierarchy() || b->IsEmpty()) continue;
    goal->BuildingObj = go;
    goal->TakeBuildingId = goal->BuildingId = b->BuildingId();
    goal->destPoint = go->transform().position();
    return true;
  }
  return false;
}

void DiscardState::OnEnter(NpcFsm& fsm) {
  _theOwer = NpcOf(fsm);
  _theMover = _theOwer ? _theOwer->GetMover() : nullptr;
  Mover* mover = _theMover.Get();
  if (mover)
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
  auto& all = NpcWorld::Current().allBuildings;
  engine::Transform* root = _theOwer ? _theOwer->GetRoot() : nullptr;
  if (all && root) {
    float best = std::numeric_limits<float>::max();
    for (INpcBuilding* b : all()) {
      engine::GameObject* go = b ? b->Object() : nullptr;
      if (!go || b->Kind() != NpcBuildingKind::TrashBin || !go->activeSelf()) continue;
      float d = engine::Distance(root->position(), go->transform().position());
      // The strict comparison keeps the first of two equally near bins.
      if (d < best) {
        best = d;
        _trashBin = b->BuildingId();
      }
    }
  }
  INpcBuilding* bin = NpcBuilding(_trashBin);
  if (mover && bin && bin->Object()) {
    mover->MovePointToGoal(bin->Object()->transform().position(), bin->Object(), WalkState::kStopDistance);
    _theOwer->PlayAction("Run", false);
  }
}

void DiscardState::OnUpdate(NpcFsm& fsm, double, double) {
  Mover* mover = _theMover.Get();
  if (!_theOwer || !mover || !mover->IsMoveEnd()) return;
  _theOwer->StopMove();
  // Written before the state change, since WaitState::OnEnter reads it.
  fsm.SetInt(kTargetBuildingId, _trashBin);
  fsm.ChangeState(FindNpcState(fsm, WaitState::kName));
}

}  // namespace game
