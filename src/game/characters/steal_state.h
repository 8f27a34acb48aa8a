#pragma once
// The thief at the register: the camera comes over, the thief changes into its own look and takes
// the counter; three seconds in, the chase starts (when the bills have reached it) and it runs.
#include "game/characters/npc_ai_agent.h"

namespace game {

class Thielf;

class StealState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.StealState";
  static constexpr float kStealSeconds = 3.0f;
  static constexpr float kCameraHold = 2.0f;

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

 private:
  Thielf* _theOwer = nullptr;
  float _timer = 0;
};

}  // namespace game
