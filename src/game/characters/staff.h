#pragma once
// The base of hired workers: the design row names the model, the rest spot and the buildings
// served; the kind decides which work to take up.
#include <vector>

#include "game/characters/npc.h"

namespace game {

struct TBCharacterBase;

class Staff : public Npc {
 public:
  explicit Staff(int id);

  void OnLoadCompleted() override;
  void SetAnimatorSpeed() override;
  virtual GoalPtr GetGoal() { return nullptr; }
  virtual engine::Vec3 GetRestPoint();
  const std::vector<int>& GetTargetBuildings() const { return _targetBuildings; }

 protected:
  const TBCharacterBase* _row = nullptr;
  std::vector<int> _targetBuildings;
};

}  // namespace game
