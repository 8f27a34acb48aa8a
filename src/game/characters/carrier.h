#pragma once
// The carrier: keeps the buildings of its put list supplied from the producers of what they lack,
// and throws away at the nearest trash bin whatever a building would not take.
#include <vector>

#include "game/characters/staff.h"

namespace game {

class INpcBuilding;

class Carrier : public Staff {
 public:
  explicit Carrier(int id);

  std::optional<std::vector<std::string>> GetStateNames() override;
  GoalPtr GetGoal() override;
  void Take(IRoleBuilding& building) override;
  void Put(IRoleBuilding& building) override;
  void Discard() override;

  // The scene's producers of the item (its ProductFromBuilding type), in the scene's list order.
  std::vector<INpcBuilding*> GetBuildingByItem(int itemId) const;
};

}  // namespace game
