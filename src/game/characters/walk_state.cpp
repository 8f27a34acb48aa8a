/*
 * Runs an NPC to its current goal and picks what happens on arrival from the character's type.
 * OnEnter takes the mover and goal from the owner and starts the run. OnUpdate lets CheckGoal swap
 * the goal, on a timer and once more on arrival, then sends customers to a line or a seat, thieves
 * to stealing or leaving, cleaners to a table, and carriers through a short pause before they put
 * or take.
 */
#include "game/characters/walk_state.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/carrier.h"
#include "game/characters/carrier_states.h"
#include "game/characters/cleaner.h"
#include "game/characters/customer.h"
#include "game/characters/customer_states.h"
#include "game/characters/mover.h"
#include "game/characters/npc.h"
#include "game/characters/npc_world.h"
#include "game/characters/steal_state.h"
#include "game/characters/thielf.h"

namespace game {

namespace {
void EnableAgent(Mover* mover) {
  if (!mover) return;
  if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
}
}  // namespace

void WalkState::WalkTo(const Goal& goal, float stopDistance) {
  Mover* mover = _theMover.Get();
  if (!mover) return;
  // Only a sit goal hands its building to the mover; other goals are walked to as a bare point.
  if (goal.IsSitGoal)
    mover->MovePointToGoal(goal.destPoint, goal.BuildingObj.Get(), stopDistance);
  else
    mover->MovePoint(goal.destPoint, stopDistance);
}

void WalkState::OnEnter(NpcFsm& fsm) {
  _theOwer = NpcOf(fsm);
  _theMover = nullptr;
  if (_theOwer) {
    _theMover = _theOwer->GetMover();
    EnableAgent(_theMover.Get());
  }
  _timer = 0;
  _checkInterval = 0;
  _theGoal = _theOwer ? _theOwer->CurrentGoalPtr() : nullptr;
  Mover* mover = _theMover.Get();
  // With no mover or no goal there is nothing to walk to, so the run animation is not started
  // either.
  if (!mover || !_theGoal) return;
  if (dynamic_cast<Customer*>(_theOwer)) {
    WalkTo(*_theGoal, kStopDistance);
  } else {
    float stop = dynamic_cast<Carrier*>(_theOwer) ? kCarrierStopDistance : kStopDistance;
    mover->MovePointToGoal(_theGoal->destPoint, _theGoal->BuildingObj.Get(), stop);
  }
  _theOwer->PlayAction("Run", false);
}

void WalkState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  Mover* mover = _theMover.Get();
  // A mover found here is first used on the next update.
  if (!mover) {
    _theMover = _theOwer->GetMover();
    return;
  }
  _checkInterval += static_cast<float>(elapse);
  if (_checkInterval >= kCheckPeriod) {
    _checkInterval = 0;
    if (CheckGoal(fsm)) return;
  }
  if (!mover->IsMoveEnd()) return;
  // The timed check can be almost half a second old on arrival, so the goal is checked again
  // before it is acted on.
  if (CheckGoal(fsm)) return;
  if (!_theGoal) {
    _theOwer->StopMove();
    return;
  }
  if (dynamic_cast<Customer*>(_theOwer)) {
    if (!_theGoal->IsSitGoal || _theGoal->IsCheckout) {
      // The line's state runs its entry inside the change; this update then goes on below.
      Npc* owner = _theOwer;
      // ChangeLineUpState can run another state's code, so the owner and goal needed afterwards
      // are kept in locals.
      GoalPtr goal = _theGoal;
      ChangeLineUpState(fsm);
      if (!goal->IsEnterGoal) owner->StopMove();
      return;
    }
    fsm.ChangeState(FindNpcState(fsm, SitState::kName));
    return;
  }
  if (auto* thief = dynamic_cast<Thielf*>(_theOwer)) {
    // At the register: rob it, or walk off with nothing.
    const char* next = thief->CheckStealChance() ? StealState::kName : DisapperState::kName;
    fsm.ChangeState(FindNpcState(fsm, next));
    return;
  }
  if (dynamic_cast<Cleanner*>(_theOwer)) {
    if (_theOwer->CurrentGoalFinished()) {
      // The finished goal is popped before the change, so the rest state does not start with it
      // still current.
      _theOwer->PopGoal();
      fsm.ChangeState(FindNpcState(fsm, "VornhaleGames.RestState"));
      return;
    }
    auto& hook = NpcWorld::Current().diningTable;
    INpcDiningTable* table = hook ? hook(_theGoal->BuildingId) : nullptr;
    if (table && !_theGoal->IsEnterGoal) {
      // Set before the call so that later updates at this goal neither call CleanUpSit again nor
      // reach the StopMove below.
      _theGoal->IsEnterGoal = true;
      table->CleanUpSit(_theGoal->Point, *_theOwer);
    }
  }
  if (dynamic_cast<Carrier*>(_theOwer)) {
    // Time counts only on updates that find the walk over. With updates 0.2 s apart, the second
    // brings the timer to 0.4 and passes the 0.3 s pause.
    _timer += static_cast<float>(elapse);
    if (_timer >= kCarrierPause) {
      Npc* owner = _theOwer;
      // Written before the change so that the id is already there when the next state's entry
      // runs.
      fsm.SetInt(kTargetBuildingId, _theGoal->BuildingId);
      // The waiting state's entry runs inside the change; the take or put follows at once.
      fsm.ChangeState(FindNpcState(fsm, WaitState::kName));
      StaffPutOrTake(*owner);
      _timer = 0;
    }
  }
  if (!_theGoal->IsEnterGoal) _theOwer->StopMove();
}

// True means the goal was replaced or has run out, and the caller must end its update there.
bool WalkState::CheckGoal(NpcFsm& fsm) {
  if (!_theOwer || !_theOwer->CheckGoal()) return false;
  _theGoal = _theOwer->CurrentGoalPtr();
  if (_theGoal) {
    WalkTo(*_theGoal, kStopDistance);
    _theOwer->PlayAction("Run", false);
  } else if (NpcState* rest = FindNpcState(fsm, "VornhaleGames.RestState")) {
    fsm.ChangeState(rest);
  } else {
    LOG_ERROR("'{}' has no goal and no rest state", fsm.Name());
  }
  return true;
}

void WalkState::ChangeLineUpState(NpcFsm& fsm) {
  INpcWaitArea* line = _theGoal ? _theGoal->TheWaitArea : nullptr;
  if (line) {
    if (!line->Occupy(_theGoal->WaitIndex, *_theOwer)) {
      // Refused by a full line: stand and keep walking-state checks until a place opens.
      _theOwer->StopMove();
      return;
    }
    _theGoal->InLineup = true;
    // A line with 3 points turns the owner only for indexes 0 to 2; outside that it keeps its
    // facing.
    int index = _theGoal->WaitIndex;
    if (index >= 0 && index < line->PointCount()) _theOwer->SetForward(line->PointForward(index));
  } else {
    LOG_ERROR("'{}' arrived at a line goal without a line", fsm.Name());
  }
  _theOwer->StopMove();
  fsm.ChangeState(FindNpcState(fsm, LineUpState::kName));
}

}  // namespace game
