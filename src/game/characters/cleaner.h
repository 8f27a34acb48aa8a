#pragma once
// The cleaner: cleans the dirty seats of the tables on its list, in list order, giving a seat up
// when somebody else starts cleaning it first.
#include <vector>

#include "game/characters/staff.h"

namespace game {

class INpcDiningTable;

class Cleanner : public Staff {
 public:
  explicit Cleanner(int id);

  std::optional<std::vector<std::string>> GetStateNames() override;
  bool CheckGoal() override;
  bool GoalStateIsChanged() override;
  bool CurrentGoalFinished() override;
  GoalPtr GetGoal() override;

 private:
  std::vector<int> _buildings;
  bool _listed = false;
};

}  // namespace game
