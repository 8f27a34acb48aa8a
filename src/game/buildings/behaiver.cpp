/*
 * Spans the time between a request for a product and the EndProduct call that reports it to the
 * owner. The simple kinds leave the wait to TimerManager and keep the timer's id. The tomato kind
 * counts down in its own Update through the phases WaitHole, Growing and Idle.
 */
#include "game/buildings/behaiver.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/buildings/farm.h"
#include "game/frame/timer_manager.h"

namespace game {

void SimpleBehaiver::Awake() { _animator = gameObject().GetComponent<engine::Animator>(); }

void SimpleBehaiver::OnDestroy() {
  // The pending timer's lambda holds this object's address, so it must not run after destruction.
  if (_lastTimer > 0) TimerManager::Instance().CancelTimer(_lastTimer);
  _lastTimer = -1;
}

void SimpleBehaiver::Product(int index, std::function<void()> callback) {
  if (_animator) _animator->Play("Product", -1, 0.0f);
  if (callback) callback();
  EndAfterDuration(index);
}

void SimpleBehaiver::EndAfterDuration(int index) {
  _lastTimer = TimerManager::Instance().AddTimer(0, 1, duration, [this, index] {
    // Cleared before EndProduct, so that a new production started from inside that call keeps its
    // own timer id.
    _lastTimer = -1;
    if (Owner) Owner->EndProduct(index);
  });
}

void FishingBehaiver::Product(int index, std::function<void()>) { EndAfterDuration(index); }

void TomatoBehaiver::Awake() { _animator = gameObject().GetComponent<engine::Animator>(); }

void TomatoBehaiver::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void TomatoBehaiver::Product(int, std::function<void()>) {
  _phase = Phase::WaitHole;
  _hole = -1;
}

void TomatoBehaiver::Tick(float dt) {
  if (!Owner) return;
  if (_phase == Phase::WaitHole) {
    const auto points = Owner->GetProductPoint();
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i] && points[i]->childCount() == 1) {
        _hole = static_cast<int>(i);
        break;
      }
    }
    // With no empty hole the phase stays WaitHole, and the search repeats on the next frame.
    if (_hole < 0) return;
    auto* farm = dynamic_cast<Farm*>(Owner);
    if (farm && farm->healthState == HealthState::illness) {
      _phase = Phase::Idle;
      // An ill farm gets its EndProduct at once, without animation or growing time.
      Owner->EndProduct(_hole);
      return;
    }
    // Animation names count from 1: hole 0 plays "Product1".
    if (_animator) _animator->Play("Product" + std::to_string(_hole + 1), -1, 0.0f);
    _left = Duration;
    _phase = Phase::Growing;
    return;  // the wait starts on the next frame
  }
  if (_phase == Phase::Growing) {
    _left -= dt;
    // The small margin stops float rounding from costing an extra frame.
    if (_left > 1e-6f) return;
    // Set first, so a Product call made from inside EndProduct isn't undone.
    _phase = Phase::Idle;
    Owner->EndProduct(_hole);
  }
}

}  // namespace game
