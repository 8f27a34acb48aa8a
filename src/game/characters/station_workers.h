#pragma once
// Hired workers who man one work station each: the cook at a kitchen of its list, the cashier at
// a cash register, the fisher at an unlocked fishing pier.
#include <vector>

#include "game/characters/staff.h"

namespace game {

class INpcBuilding;

class StationStaff : public Staff {
 public:
  using Staff::Staff;
  std::optional<std::vector<std::string>> GetStateNames() override;

 protected:
  // Reserves the first free station of `candidates`; none when every one is taken.
  GoalPtr Reserve(const std::vector<INpcBuilding*>& candidates, bool needUnlocked);
};

class Cooker : public StationStaff {
 public:
  explicit Cooker(int id);
  GoalPtr GetGoal() override;

 private:
  std::vector<int> _buildings;
  bool _listed = false;
};

class Cashier : public StationStaff {
 public:
  explicit Cashier(int id);
  void InitData() override;
  GoalPtr GetGoal() override;
};

class Fisher : public StationStaff {
 public:
  explicit Fisher(int id);
  GoalPtr GetGoal() override;
};

}  // namespace game
