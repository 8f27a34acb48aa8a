#pragma once
// A customer at the head of a register's line, for the register's tests.
#include <vector>

#include "game/buildings/cash_register_links.h"

namespace game::test {

class CheckoutCustomer : public ICheckoutCustomer {
 public:
  const std::vector<int>& GetEatFoods() const override { return foods; }
  bool IsPaid() const override { return finished; }
  void SetBeginCheckout() override { begun = true; }
  void SetFinishCheckout() override { finished = true; }
  engine::Vec3 RootPosition() const override { return {0, 0, 3}; }
  void SetForward(engine::Vec3 f) override { forward = f; }
  engine::Transform* BubblePoint() override { return nullptr; }
  std::vector<int> foods;
  bool begun = false, finished = false;
  engine::Vec3 forward;
};

}  // namespace game::test
