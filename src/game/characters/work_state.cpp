/*
 * Takes a staff member through one visit to a station. OnEnter starts the walk and notes the
 * building id, OnUpdate waits for the walk to end and has EnterWork start the charging once, and
 * CheckWorkChanged then watches for another worker. A refusal and a takeover both lead to
 * RestState.
 */
#include "game/characters/work_state.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"
#include "game/characters/mover.h"
#include "game/characters/npc_world.h"
#include "game/characters/rest_state.h"
#include "game/characters/staff.h"
#include "game/characters/walk_state.h"

namespace game {

// The building is looked up by id on each call, so no pointer to it is kept between updates; id 0
// means no target.
INpcBuilding* WorkState::Target() const { return _targetBuild ? NpcBuilding(_targetBuild) : nullptr; }

void WorkState::OnEnter(NpcFsm& fsm) {
  _theOwer = dynamic_cast<Staff*>(NpcOf(fsm));
  _enterCharged = false;
  _targetBuild = 0;
  _theMover = _theOwer ? _theOwer->GetMover() : nullptr;
  _theGoal = _theOwer ? _theOwer->CurrentGoalPtr() : nullptr;
  Mover* mover = _theMover.Get();
  if (!mover) return;
  if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
  if (_theGoal) {
    mover->MovePoint(_theGoal->destPoint, WalkState::kStopDistance);
    _targetBuild = _theGoal->BuildingId;
  }
  _theOwer->PlayAction("Run", false);
}

void WorkState::OnUpdate(NpcFsm& fsm, double, double) {
  Mover* mover = _theMover.Get();
  if (!_theOwer || !mover) return;
  INpcBuilding* target = Target();
  if (mover->IsMoveEnd() && target && !_enterCharged) {
    _theOwer->StopMove();
    if (!target->CanEnterCharged()) {
      fsm.ChangeState(FindNpcState(fsm, RestState::kName));
      return;
    }
    EnterWork();
  }
  // Tested during the walk as well, so a station taken by somebody else ends the visit before
  // arrival.
  if (CheckWorkChanged()) fsm.ChangeState(FindNpcState(fsm, RestState::kName));
}

void WorkState::OnLeave(NpcFsm&, bool) {
  if (_theOwer) _theOwer->PopGoal();
}

void WorkState::EnterWork() {
  INpcBuilding* target = Target();
  if (!target || !_theOwer) return;
  // Keeps the arrival branch in OnUpdate from starting the charging a second time.
  _enterCharged = true;
  target->StartCharged(*_theOwer);
  if (engine::Transform* work = target->WorkTrans()) _theOwer->SetForward(work->forward());
}

bool WorkState::CheckWorkChanged() const {
  INpcBuilding* target = Target();
  return target && target->HasWorker() && !target->IsWorker(*_theOwer);
}

}  // namespace game
