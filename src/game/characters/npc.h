#pragma once
// The base of every character not steered by the player: a first-in first-out list of goals, one
// state machine started once the model has loaded, and the mover it walks and is placed with.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/characters/goal.h"
#include "game/characters/npc_ai_agent.h"
#include "game/characters/role.h"

namespace game {

class Npc : public Role {
 public:
  explicit Npc(int tid);
  ~Npc() override;

  std::deque<GoalPtr> Goals;

  void Init(engine::Transform* parent, engine::Transform* camera) override;
  void InitData() override;
  void OnLoadCompleted() override;
  void Destroy() override;
  void SetPosition(engine::Vec3 pos) override;
  void SetRotation(engine::Quat rotation) override;
  void SetForward(engine::Vec3 forward) override;

  virtual std::optional<std::vector<std::string>> GetStateNames() { return std::nullopt; }
  virtual GoalPtr NewGoal() { return nullptr; }
  void PushGoal(GoalPtr goal);
  void PopGoal();
  void AddGoalCompeleteNum();
  virtual bool CheckGoal() { return false; }
  virtual bool GoalStateIsChanged() { return false; }
  virtual bool CurrentGoalFinished() { return false; }
  virtual bool NextGoal();

  Goal* CurrentGoal() const { return Goals.empty() ? nullptr : Goals.front().get(); }
  GoalPtr CurrentGoalPtr() const { return Goals.empty() ? nullptr : Goals.front(); }
  // Drops the current goal and queues the replacement at the end.
  void ReplaceGoal(GoalPtr goal);
  AIAgent* GetAI() const { return _aiAgent.get(); }
  void ClearCurrentAction() { _currentAction.clear(); }
  // Swaps the pooled model for one from the pool `prefab`, in the same place and pose; the
  // animator, item attach point and mover are the new model's. Null when that pool gives none.
  engine::GameObject* SwapModel(const std::string& prefab);
  // One of the model kind's skin textures, drawn at random, on the model's first mesh.
  void RandomTex();

 protected:
  std::unique_ptr<AIAgent> _aiAgent;
};

}  // namespace game
