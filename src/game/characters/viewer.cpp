/*
 * Gives a stage viewer a random look and steers its visit through WatchState. The state runs the
 * viewer to its goal and then acts on the viewer's State: dance, tip the stage, or wait and leave.
 * WatchState itself sets only kLeave, so the dance lasts until State is changed from outside.
 */
#include "game/characters/viewer.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"
#include "game/characters/customer_states.h"
#include "game/characters/mover.h"
#include "game/characters/npc_tables.h"
#include "game/data/item_readers.h"

namespace game {

const char* ViewerDance(int draw) { return draw == 0 ? "Dancing" : "Dancing02"; }

Viewer::Viewer(int id) : Npc(id) {
  TypeId = kRoleViewer;
  _row = StaffRow(Tid);
  if (!_row) {
    LOG_ERROR("no CharacterBase row with id = {} for the stage viewer", Tid);
    return;
  }
  std::vector<std::string_view> looks = OutfitNames(*_row);
  if (looks.empty()) {
    LOG_ERROR("CharacterBase {} lists no viewer models", Tid);
    return;
  }
  // The upper bound is exclusive: three looks draw 0, 1 or 2, each a valid index.
  PrefabName = std::string(looks[engine::Random::Range(0, static_cast<int>(looks.size()))]);
}

void Viewer::OnLoadCompleted() {
  Npc::OnLoadCompleted();
  RandomTex();
}

std::optional<std::vector<std::string>> Viewer::GetStateNames() {
  return std::vector<std::string>{WatchState::kName, DisapperState::kName};
}

// Gives null when the stage is gone or is not an IViewerStage, so callers must test the result.
IViewerStage* Viewer::StageOwner() const { return dynamic_cast<IViewerStage*>(Stage.Get()); }

void WatchState::OnEnter(NpcFsm& fsm) {
  _theOwer = dynamic_cast<Viewer*>(NpcOf(fsm));
  _interval = 0;
  _watching = false;
  _discard = false;
  if (!_theOwer) return;
  Mover* mover = _theOwer->GetMover();
  if (mover)
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
  _theGoal = _theOwer->CurrentGoalPtr();
  // A viewer without a mover plays no run; OnUpdate then treats it as already arrived.
  if (!mover) return;
  if (_theGoal) mover->MovePoint(_theGoal->destPoint, kStopDistance);
  _theOwer->PlayAction("Run", false);
}

void WatchState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  Mover* mover = _theOwer->GetMover();
  // Holds back every phase while the viewer is walking, including the second approach made for the
  // tip.
  if (mover && !mover->IsMoveEnd()) return;
  switch (_theOwer->State) {
    case Viewer::kWatch:
      // Draws the dance once; without the flag each update would draw again and could switch
      // between the two.
      if (_watching) return;
      _watching = true;
      if (_theGoal)
        if (engine::GameObject* place = _theGoal->BuildingObj.Get()) _theOwer->SetForward(place->transform().forward());
      _theOwer->PlayAction(ViewerDance(engine::Random::Range(0, 2)), false);
      return;
    case Viewer::kTip:
      // Tipping takes at least two updates: the first sends the viewer to the goal point, and a
      // later one, after arrival, pays.
      if (!_discard) {
        _discard = true;
        if (mover && _theGoal) mover->MovePoint(_theGoal->destPoint, kStopDistance);
        _theOwer->PlayAction("Run", false);
        return;
      }
      if (IViewerStage* stage = _theOwer->StageOwner()) stage->PushMoney(*_theOwer);
      // Moving on right after the payment keeps the next update from paying again.
      _theOwer->State = Viewer::kLeave;
      return;
    default:
      // The delay counts only updates spent in this branch, so dancing and tipping time does not
      // shorten it.
      _interval += static_cast<float>(elapse);
      if (_interval >= kLeaveDelay) fsm.ChangeState(FindNpcState(fsm, DisapperState::kName));
      return;
  }
}

}  // namespace game
