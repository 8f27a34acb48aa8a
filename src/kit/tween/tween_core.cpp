#include "kit/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace kit {

void TweenCore::SetTarget(const engine::Object* target) {
  target_ = engine::Handle<engine::Object>(const_cast<engine::Object*>(target));
  hasTarget_ = target != nullptr;
}

bool TweenCore::SetTime(double t) {
  if (!active) return true;
  if (TargetLost()) {
    active = false;
    return true;
  }
  time_ = t;
  if (t < delay) return false;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  double local = t - delay;
  // Frame times summed in floating point fall a hair short of round numbers.
  constexpr double kSlack = 1e-7;
  bool finished = loops >= 0 && local >= duration * loops - kSlack;
  int loop;
  double within;
  if (finished) {
    loop = loops > 0 ? loops - 1 : 0;
    within = duration;
  } else if (duration <= 0) {
    loop = 0;
    within = 0;
  } else {
    loop = static_cast<int>(std::floor((local + kSlack) / duration));
    within = std::max(0.0, local - loop * duration);
  }
  // Each loop that ends in this step is shown at its end first (its callbacks run), at most a
  // bounded number of times when a very short loop meets a long frame.
  for (int guard = 0; loop > loop_ && guard < 1000; ++guard) {
    Render(loopType == LoopType::Yoyo && loop_ % 2 == 1 ? 0 : duration);
    ++loop_;
    if (loopType == LoopType::Restart) LoopStarted();
  }
  loop_ = loop;
  double pos = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - within : within;
  Render(pos);
  return finished;
}

void TweenCore::NotifyComplete() {
  if (completeFired_) return;
  completeFired_ = true;
  if (onComplete) {
    auto fn = onComplete;  // the callback may replace or drop its own tween
    fn();
  }
}

void TweenCore::Advance(double dt) {
  if (!active) return;
  if (!SetTime(time_ + dt)) return;
  if (!active) {  // lost its target
    Stopped();
    return;
  }
  active = false;
  Stopped();
  NotifyComplete();
}

void TweenCore::Kill(bool complete) {
  if (!active) return;
  killed_ = true;
  if (complete && !TargetLost()) {
    if (!begun_) {
      begun_ = true;
      Begin();
    }
    double endPos = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0 : duration;
    Render(endPos);
    active = false;
    Stopped();
    NotifyComplete();
    return;
  }
  active = false;
  Stopped();
}

void TweenCore::Rewind() {
  time_ = 0;
  loop_ = 0;
  completeFired_ = false;
  active = !killed_;
  if (begun_ && active) Render(0);
}

}  // namespace kit
