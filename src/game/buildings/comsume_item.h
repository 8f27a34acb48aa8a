#pragma once
// One input kind of a factory: its item row and the slot points of that kind, one per unit held.
// A scene object of its own so content can name its points.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

class ComsumeItem : public engine::Component {
 public:
  int ItemId = 0;
  std::vector<engine::Handle<engine::Transform>> ComsumePoints;
};

}  // namespace game
