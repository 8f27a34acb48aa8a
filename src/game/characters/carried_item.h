#pragma once
// A carried or stored thing: its item row, its model object and the pool the model came from.
// Whoever makes an item fills all three.
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"

namespace game {

struct Item {
  int ItemId = 0;
  engine::Handle<engine::GameObject> go;
  std::string Prefab;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace game
