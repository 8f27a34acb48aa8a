/*
 * Takes a character through waiting in a line, sitting at a table and leaving by the exit. Each
 * state caches the character, its mover and its goal on entry, then polls in OnUpdate until it can
 * move on. A line leads to WalkState with a seat goal, or to DisapperState after checkout. A seat
 * leads to WalkState with a checkout goal, or straight to the exit on Leave or IsAngry. A new goal
 * is put on the character before the state changes, because the states here read it on entry.
 */
#include "game/characters/customer_states.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"
#include "game/characters/customer.h"
#include "game/characters/mover.h"
#include "game/characters/npc_world.h"
#include "game/characters/thielf.h"
#include "game/characters/walk_state.h"

namespace game {

namespace {
// Switches the mover's nav agent back on as a side effect. Gives null for a null character or one
// without a mover; a mover without an agent is returned as it is.
Mover* TakeMover(Npc* npc) {
  Mover* mover = npc ? npc->GetMover() : nullptr;
  if (mover)
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
  return mover;
}
}  // namespace

// --- LineUpState

void LineUpState::OnEnter(NpcFsm& fsm) {
  _theOwer = NpcOf(fsm);
  _theMover = TakeMover(_theOwer);
  _theGoal = _theOwer ? _theOwer->CurrentGoalPtr() : nullptr;
}

void LineUpState::OnUpdate(NpcFsm& fsm, double, double) {
  auto* customer = dynamic_cast<Customer*>(_theOwer);
  Mover* mover = _theMover.Get();
  if (!customer || !_theGoal) return;
  // A missing mover counts as having arrived, so such a customer is still served.
  if (mover && !mover->IsMoveEnd()) return;
  customer->StopMove();
  INpcWaitArea* line = _theGoal->TheWaitArea;
  if (!line) return;
  if (line->IsLineHead(*customer)) {
    NpcWorld& w = NpcWorld::Current();
    if (_theGoal->IsCheckout) {
      // The head of the line asks the register again on every update and keeps its place until
      // IsFinishCheckout is set.
      if (!customer->IsFinishCheckout) {
        INpcCashRegister* reg = w.cashRegister ? w.cashRegister(_theGoal->BuildingId) : nullptr;
        if (reg && reg->CanCheckout(*customer)) reg->EnterCheckout(*customer);
        return;
      }
      // The place is given up here because DisapperState does nothing about lines.
      line->Leave(*customer);
      customer->Checkout();
      fsm.ChangeState(FindNpcState(fsm, DisapperState::kName));
      return;
    }
    INpcDiningTable* desk = nullptr;
    // A negative result means no free chair: the customer stays at the head and looks again next
    // update. The desk found is not used, since NewGoal picks the seat itself.
    if (customer->CheckHasEmptyChair(desk, false) < 0) return;
    GoalPtr seat = customer->NewGoal();
    if (!seat) return;  // the seat went between the look and the shuffled search
    // Left only once a seat goal is in hand, so a failed search does not cost the customer its
    // place.
    line->Leave(*customer);
    customer->ReplaceGoal(std::move(seat));
    fsm.ChangeState(FindNpcState(fsm, WalkState::kName));
    return;
  }
  // A one-shot request for customers behind the head. It is cleared before the index check, so a
  // bad index drops it, and WaitIndex must already hold the new place.
  if (customer->NeedStepForward) {
    customer->NeedStepForward = false;
    int index = _theGoal->WaitIndex;
    if (index < 0 || index >= line->PointCount()) return;
    customer->PlayAction("Run", false);
    if (mover) mover->MovePoint(line->PointPosition(index), WalkState::kStopDistance);
  }
}

// --- SitState

void SitState::OnEnter(NpcFsm& fsm) {
  _theOwer = dynamic_cast<Customer*>(NpcOf(fsm));
  _sitPoint = nullptr;
  _timer = 0;
  if (!_theOwer) return;
  _theMover = TakeMover(_theOwer);
  _theOwer->StopMove();
  _theGoal = _theOwer->CurrentGoalPtr();
  if (!_theGoal) return;
  auto& hook = NpcWorld::Current().diningTable;
  INpcDiningTable* table = hook ? hook(_theGoal->BuildingId) : nullptr;
  if (!hook) LogNotBuilt("dining tables by building id");
  // IsEnterGoal lets each goal seat its customer once; entering again with the same goal leaves
  // _sitPoint null.
  if (!table || _theGoal->IsEnterGoal) return;
  _theGoal->IsEnterGoal = true;
  int seat = table->Sit(_theGoal->Point, *_theOwer);
  // With -1 the table gave no seat, and _sitPoint stays null.
  if (seat != -1) _sitPoint = table->Seat(seat);
}

void SitState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  _timer += static_cast<float>(elapse);
  // While the handle is empty nothing below runs, so Leave and IsAngry wait until the update after
  // a mover is found.
  if (!_theMover) {
    // The big eater's model was swapped: pick up its new mover first.
    _theMover = _theOwer->GetMover();
    return;
  }
  if (_theOwer->Leave) {
    fsm.ChangeState(FindNpcState(fsm, DisapperState::kName));
    return;
  }
  if (_theOwer->IsAngry) {
    // Copied first, so that after the state change the seat can be freed without reading this
    // state's fields again.
    INpcSeat* seat = _sitPoint;
    fsm.ChangeState(FindNpcState(fsm, DisapperState::kName));
    if (seat) seat->ForceLeave();
    return;
  }
  if (!_theOwer->CurrentGoalFinished()) return;
  GoalPtr checkout = _theOwer->GetCheckOutGoal();
  // Without a checkout goal the customer stays seated and asks again next update.
  if (!checkout) return;
  _theOwer->ReplaceGoal(checkout);
  _theGoal = checkout;
  // Called only to make sure the nav agent is on before walking.
  TakeMover(_theOwer);
  fsm.ChangeState(FindNpcState(fsm, WalkState::kName));
}

// --- DisapperState

void DisapperState::OnEnter(NpcFsm& fsm) {
  _theOwer = NpcOf(fsm);
  _theMover = TakeMover(_theOwer);
  _theGoal = _theOwer ? _theOwer->CurrentGoalPtr() : nullptr;
  _timer = 0;
  Mover* mover = _theMover.Get();
  // With no mover there is no walk, and the first OnUpdate goes straight to the removal.
  if (!mover) return;
  NpcWorld& w = NpcWorld::Current();
  auto* thief = dynamic_cast<Thielf*>(_theOwer);
  engine::Transform* end = nullptr;
  const char* endName = thief ? "end" : "EndPoint";
  if (thief) {
    end = w.thiefEndPoint ? w.thiefEndPoint() : nullptr;
  } else if (w.endPoint) {
    engine::GameObject* go = w.endPoint();
    end = go ? &go->transform() : nullptr;
  }
  if (!end) {
    LOG_ERROR("no exit point '{}'; '{}' leaves where it stands", endName, fsm.Name());
    // Using its own position as the exit lets the usual arrival check finish the departure.
    endPoint = _theOwer->GetRoot() ? _theOwer->GetRoot()->position() : engine::Vec3{};
  } else {
    endPoint = end->position();
  }
  mover->MovePoint(endPoint, WalkState::kStopDistance);
  _theOwer->ClearCurrentAction();
  _theOwer->PlayAction("Run", false);
}

void DisapperState::OnUpdate(NpcFsm&, double elapse, double) {
  if (!_theOwer) return;
  _timer += static_cast<float>(elapse);
  auto* thief = dynamic_cast<Thielf*>(_theOwer);
  if (thief && thief->IsBeCatched) return;  // held by the net until the catch removes it
  Mover* mover = _theMover.Get();
  if (mover && !mover->IsMoveEnd()) return;
  if (mover)
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(false);
  _theOwer->Disappear();
  Npc* owner = _theOwer;
  // Cleared so that any further update returns at once instead of removing the character twice.
  _theOwer = nullptr;
  if (thief) {
    // Must come before the removal, which destroys the thief.
    if (thief->IsGotMoney) thief->FinishSteal();
    // The scene holds the thief; its removal destroys it and this machine.
    if (auto& remove = NpcWorld::Current().removeThief) remove(*thief);
    else LogNotBuilt("the scene's thief");
    return;
  }
  // Destroying the character destroys this machine; nothing of this state is touched after it.
  owner->Destroy();
  // The character is passed on after Destroy, so Destroy must not free the object itself.
  if (auto& remove = NpcWorld::Current().removeNpc) remove(*owner);
  else LogNotBuilt("the spawner's list of characters");
}

}  // namespace game
