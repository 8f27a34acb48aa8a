#pragma once
// Flies a cash object onto a (possibly moving) target in Duration seconds, then hands it back to
// the "Cash" pool.
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace game {

class FollowTarget : public engine::Component {
 public:
  float Duration = 0;  // seconds left
  engine::Handle<engine::Transform> Target;
  void Begin() { _isStart = true; }
  void Update() override;

 private:
  bool _isStart = false;
};

// Keeps a customer's mood bubble on the customer.
class EmotionEntity : public engine::Component {
 public:
  engine::Handle<engine::Transform> Target;
  void Update() override;
};

}  // namespace game
