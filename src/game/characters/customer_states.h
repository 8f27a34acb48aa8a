#pragma once
// A customer's states away from walking: waiting in a line, seated at a table, and leaving
// through the exit (the last state of every leaving character).
#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/goal.h"
#include "game/characters/npc_ai_agent.h"

namespace game {

class Customer;
class INpcSeat;
class Mover;

class LineUpState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.LineUpState";
  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

 private:
  Npc* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  GoalPtr _theGoal;
};

class SitState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.SitState";
  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;
  void OnLeave(NpcFsm&, bool) override {}

 private:
  Customer* _theOwer = nullptr;
  float _timer = 0;
  engine::Handle<Mover> _theMover;
  GoalPtr _theGoal;
  INpcSeat* _sitPoint = nullptr;
};

class DisapperState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.DisapperState";
  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;

 private:
  Npc* _theOwer = nullptr;
  engine::Handle<Mover> _theMover;
  engine::Vec3 endPoint;
  GoalPtr _theGoal;
  float _timer = 0;
};

}  // namespace game
