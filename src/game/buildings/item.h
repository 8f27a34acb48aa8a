#pragma once
// Carried and stored things, and what a building reports it is short of.
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"

namespace game {

class FoodContainer;

// One holder at a time: whoever gives it away hands the object over and forgets it; whoever uses
// it up returns `go` to the pool named `Prefab`.
struct Item {
  int ItemId = 0;
  engine::Handle<engine::GameObject> go;
  std::string Prefab;
};

using ItemPtr = std::shared_ptr<Item>;

struct LackItem {
  bool IsLack = false;
  int ItemId = 0;
  int LackNum = 0;
  int NeedNum = 0;
  FoodContainer* Container = nullptr;  // the kitchen shelf the lack is about, else null
};

}  // namespace game
