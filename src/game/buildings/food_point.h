#pragma once
// One shelf place of a kitchen, set in the scene.
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

struct FoodPoint {
  engine::Handle<engine::Transform> Point;  // shown only while unlocked
  bool IsUnlock = false;
  int FoodId = 0;
  int GroupId = 0;
  engine::Handle<engine::Transform> Foods;  // parent of the pile
  int Capacity = 0;
};

}  // namespace game
