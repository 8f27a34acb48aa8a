#pragma once
// The two behaviours of the headless demo scene: a walker pacing between two points and a pad
// that counts the trigger messages it gets.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace app {

// Walks back and forth between `from` and `to` (world points) at `speed` m/s, through its
// CharacterController when it has one.
class DemoWalker : public engine::Component {
 public:
  engine::Vec3 from;
  engine::Vec3 to{1, 0, 0};
  float speed = 2.0f;
  void FixedUpdate() override;

 private:
  bool outbound_ = true;
};

class TriggerCounter : public engine::Component {
 public:
  uint64_t enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

void RegisterDemoComponents();

}  // namespace app
