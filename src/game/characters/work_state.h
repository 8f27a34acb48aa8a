#pragma once
// A station worker's visit: walks to the station's work position, starts charging there and,
// once the station has made it its worker, stays until another role takes the station over.
#include "engine/object.h"
#include "game/characters/goal.h"
#include "game/characters/npc_ai_agent.h"

namespace game {

class INpcBuilding;
class Mover;
class Staff;

class WorkState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.WorkState";

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm& fsm, bool isShutdown) override;

  void EnterWork();
  // Somebody else (the player) has become the station's worker.
  bool CheckWorkChanged() const;

 private:
  INpcBuilding* Target() const;

  Staff* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  GoalPtr _theGoal;
  int _targetBuild = 0;
  bool _enterCharged = false;
};

}  // namespace game
