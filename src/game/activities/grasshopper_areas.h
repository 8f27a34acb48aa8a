#pragma once
// The player's two grasshopper zones: the swatter's catching zone (on the pooled "CatchLocust"),
// and the trigger over the field that puts the player into swatter mode while a wave runs.
#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

class Grasshopper;
class Player;

class CaptureGrasshopperArea : public engine::Component {
 public:
  Player* Owner = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
  // The swat itself: turn to it, swing, and hand it to the wave (tests call it without colliders).
  void Swat(Grasshopper& grasshopper);
};

class GrasshopperAreaTrigger : public engine::Component {
 public:
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void PlayerInside(Player& player);
  void PlayerLeft(Player& player);
};

void RegisterGrasshopperComponents();

}  // namespace game
