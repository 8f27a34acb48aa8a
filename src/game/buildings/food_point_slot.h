#pragma once
// A shelf place as scene content: put on the shelf's object, named by its kitchen in order.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

class FoodPointSlot : public engine::Component {
 public:
  bool IsUnlock = false;
  int FoodId = 0;
  engine::Handle<engine::Transform> Foods;
};

}  // namespace game
