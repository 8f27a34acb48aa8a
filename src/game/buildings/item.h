#pragma once
// Carried and stored things, and what a building reports it is short of.
// One holder at a time: whoever gives an item away hands the object over and forgets it; whoever
// uses it up returns `go` to the pool named `Prefab`.
#include "game/characters/carried_item.h"

namespace game {

class FoodContainer;

struct LackItem {
  bool IsLack = false;
  int ItemId = 0;
  int LackNum = 0;
  int NeedNum = 0;
  FoodContainer* Container = nullptr;  // the kitchen shelf the lack is about, else null
};

}  // namespace game
