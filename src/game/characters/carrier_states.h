#pragma once
// The carrier's waiting at a building (taking once a second, re-routing between farms, giving up
// after six seconds) and its walk to the nearest trash bin with what nobody took.
#include "engine/object.h"
#include "game/characters/goal.h"
#include "game/characters/npc_ai_agent.h"

namespace game {

class INpcBuilding;
class Mover;
class Npc;

inline constexpr const char* kTargetBuildingId = "TargetBuildingId";

class WaitState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.WaitState";
  static constexpr float kCheckpoint = 1.0f;
  static constexpr float kGiveUp = 6.0f;

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

  void PutOrTake();
  // Taking from a farm: another non-empty, active farm of its type becomes the source.
  bool CheckGoalTargetChanged();
  float Timer() const { return _timer; }

 private:
  Npc* _theOwer = nullptr;
  // Kept between visits: a visit that ended at a checkpoint leaves the next one due at once.
  float _timer = 0;
  float _elapseSeconds = 0;
  int _targetBuildingId = 0;
};

class DiscardState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.DiscardState";

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

 private:
  Npc* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  // Kept from the previous run when no bin is found.
  int _trashBin = 0;
};

// A staff member takes from or puts into the building of its current goal, by the goal's state.
void StaffPutOrTake(Npc& npc);

}  // namespace game
