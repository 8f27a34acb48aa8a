#pragma once
// Kitchen kinds, the cook cycle's states, a seat as the kitchen sees it, and one order.
#include <memory>
#include <vector>

#include "game/buildings/item.h"

namespace engine {
class Transform;
}

namespace game {

class FoodContainer;

enum class CookType { Cook = 0, Drink = 1, Cut = 2, Factory = 3 };
enum class CookState { CS_COOK_NONE = 0, CS_START_COOK = 1, CS_COOKING = 2, CS_FINISH_COOK = 3 };

// The seat that ordered. The dining table's seat state implements it and outlives its orders
// (a leaving customer's seat withdraws its queued order first).
class IKitchenSeat {
 public:
  virtual ~IKitchenSeat() = default;
  virtual engine::Transform* EatTransform() = 0;
  virtual void PutItem(const ItemPtr& dish) = 0;
  virtual void SetItemFlying(bool flying) = 0;
  // The big eater at this seat counts one more dish / has had all its dishes.
  virtual void AddStomachCompelted() = 0;
  virtual bool IsStomachCompelted() = 0;
};

struct FoodOrder {
  IKitchenSeat* SitState = nullptr;
  ItemPtr Item;
  FoodContainer* Continer = nullptr;
  ItemPtr Original;
  bool FlyEnd = false;
  std::vector<ItemPtr> OriginalList;
  int OriginalFlight = -1;  // the raw model's flight to the cooking place
};

using FoodOrderPtr = std::shared_ptr<FoodOrder>;

}  // namespace game
