#include "game/characters/rest_state.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/mover.h"
#include "game/characters/staff.h"
#include "game/characters/walk_state.h"
#include "game/frame/constant_component.h"
#include "game/frame/game_entry.h"

namespace game {

namespace {
float DelaySleep() {
  ConstantComponent* c = GameEntry::Constant();
  return c ? c->constantData.DelaySleep : 2.0f;
}
}  // namespace

bool RestState::IsWorker() const {
  int t = _theOwer ? _theOwer->TypeId : 0;
  return t == kRoleCashier || t == kRoleFisher || t == kRoleCook;
}

void RestState::OnEnter(NpcFsm& fsm) {
  _theOwer = dynamic_cast<Staff*>(NpcOf(fsm));
  _theMover = _theOwer ? _theOwer->GetMover() : nullptr;
  if (Mover* mover = _theMover.Get()) {
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
    mover->MovePoint(_theOwer->GetRestPoint(), WalkState::kStopDistance);
    _theOwer->PlayAction("Run", false);
  }
  _timer = 0;
  _delaySleep = 0;
}

void RestState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  float dt = static_cast<float>(elapse);
  if (_timer == 0) {
    if (GoalPtr goal = _theOwer->GetGoal()) {
      _theOwer->PushGoal(std::move(goal));
      // The change runs this state's leave and the next state's entry before it returns.
      // Dozing off after the change would bring the sleep puff back over a working character.
      if (fsm.ChangeState(FindNpcState(fsm, IsWorker() ? "VornhaleGames.WorkState" : WalkState::kName))) return;
    }
    Mover* mover = _theMover.Get();
    if (mover && mover->IsMoveEnd()) {
      _delaySleep += dt;
      if (_delaySleep >= DelaySleep()) _theOwer->SetResetEffectState(true);
      else _theOwer->StopMove();
    }
  }
  _timer += dt;
  if (_timer >= kPollPeriod) _timer = 0;
}

void RestState::OnLeave(NpcFsm&, bool) {
  if (_theOwer) _theOwer->SetResetEffectState(false);
}

}  // namespace game
