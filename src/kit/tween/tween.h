#pragma once
// A handle to a running tween or sequence. Copies refer to the same tween; a handle may outlive
// it (calls on a finished tween do nothing).
//
//   kit::Move(tr, {0, 2, 0}, 0.5f).SetEase(kit::Ease::OutBack).OnComplete([] { ... });
//
// Tweens advance after LateUpdate, by the frame's scaled time unless SetUpdate(true) asks for
// real time. A tween created during a frame's Update advances by that frame's time already.
#include <functional>
#include <memory>

#include "engine/object.h"
#include "kit/tween/tween_core.h"

namespace kit {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // true: real time (runs while the game is paused or sped up); false: scaled game time.
  Tween& SetUpdate(bool realTime);
  // -1 loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  // Stops the tween when `target` is destroyed (the target-taking tweens set this themselves).
  Tween& SetTarget(const engine::Object* target);

  // Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  // Created and neither completed, killed nor stopped by a lost target (a delay counts as playing).
  bool IsPlaying() const { return core_ && core_->active; }
  float Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.0f; }
  float Elapsed() const { return core_ ? static_cast<float>(core_->time()) : 0.0f; }

  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace kit
