#pragma once
// Where every worker waits for work: walks to its rest spot, looks for work five times a second,
// stands idle and dozes after a while without work.
#include "engine/object.h"
#include "game/characters/npc_ai_agent.h"

namespace game {

class Mover;
class Staff;

class RestState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.RestState";
  static constexpr float kPollPeriod = 0.2f;

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm& fsm, bool isShutdown) override;

  bool IsWorker() const;
  float DozeCounter() const { return _delaySleep; }

 private:
  Staff* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  float _timer = 0;
  float _delaySleep = 0;
};

}  // namespace game
