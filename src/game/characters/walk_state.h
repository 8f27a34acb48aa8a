#pragma once
// Walking to the current goal, shared by customers and the walking staff: re-checks the goal
// twice a second and does the kind's arrival action.
#include "engine/object.h"
#include "game/characters/goal.h"
#include "game/characters/npc_ai_agent.h"

namespace game {

class Mover;

class WalkState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.WalkState";
  static constexpr float kStopDistance = 0.17f;
  static constexpr float kCarrierStopDistance = 1.0f;
  static constexpr float kCheckPeriod = 0.5f;
  static constexpr float kCarrierPause = 0.3f;

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

  bool CheckGoal(NpcFsm& fsm);
  void ChangeLineUpState(NpcFsm& fsm);

 private:
  void WalkTo(const Goal& goal, float stopDistance);

  Npc* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  GoalPtr _theGoal;
  float _timer = 0;
  float _checkInterval = 0;
};

}  // namespace game
