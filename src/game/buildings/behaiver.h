#pragma once
// Production animations: the building asks for a product at an index and is called back
// (EndProduct) when it is ready. Shared by the farms and the factory.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/buildings/owner_interfaces.h"

namespace engine {
class Animator;
}

namespace game {

class Behaiver : public engine::Component {
 public:
  IBehaivierOwner* Owner = nullptr;
  virtual void Product(int /*index*/, std::function<void()> /*callback*/) {}
};

// Plays "Product", starts the production at once and ends it after `duration` seconds of game time.
class SimpleBehaiver : public Behaiver {
 public:
  float duration = 2;
  void Awake() override;
  void OnDestroy() override;
  void Product(int index, std::function<void()> callback) override;

 protected:
  void EndAfterDuration(int index);
  engine::Handle<engine::Animator> _animator;
  int _lastTimer = -1;
};

// A timed production without animation or start callback: it suits a farm, not a factory.
class FishingBehaiver : public SimpleBehaiver {
 public:
  void Product(int index, std::function<void()> callback) override;
};

// Grows into the first empty hole (a product point with only its hole object), then ends there.
class TomatoBehaiver : public Behaiver {
 public:
  float Duration = 1.5f;
  void Awake() override;
  void Update() override;
  void OnDisable() override { _phase = Phase::Idle; }
  void Product(int index, std::function<void()> callback) override;
  void Tick(float dt);

 private:
  enum class Phase { Idle, WaitHole, Growing };
  Phase _phase = Phase::Idle;
  int _hole = -1;
  float _left = 0;
  engine::Handle<engine::Animator> _animator;
};

}  // namespace game
