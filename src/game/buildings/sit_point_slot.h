#pragma once
// A seat as scene content: put on the seat's object, named by its table in order.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

class SitPointSlot : public engine::Component {
 public:
  engine::Handle<engine::Transform> SitTransform;
  engine::Handle<engine::Transform> EatTransform;
  engine::Handle<engine::Transform> TrrigerArea;
};

}  // namespace game
