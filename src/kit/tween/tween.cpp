/*
 * Passes settings and Kill on to the shared core, so every copy of a handle sees the change and an
 * empty handle ignores the call. Setters return the handle for chaining.
 */
#include "kit/tween/tween.h"

namespace kit {

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Every negative count becomes -1 and 0 becomes 1, so the core gets -1 or a positive number.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetTarget(const engine::Object* target) {
  if (core_) core_->SetTarget(target);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

}  // namespace kit
