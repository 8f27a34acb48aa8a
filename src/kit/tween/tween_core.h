#pragma once
// The timeline shared by single tweens and sequences: delay, loops, ease, completion.
#include <functional>
#include <limits>

#include "engine/object.h"
#include "kit/tween/ease.h"

namespace kit {

enum class LoopType { Restart, Yoyo };

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  double duration = 0;  // one loop
  double delay = 0;     // once, before the first loop
  Ease ease = kDefaultEase;
  int loops = 1;        // -1: forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  std::function<void()> onComplete;

  // Links the tween to an object: once that is destroyed the tween stops without completing.
  void SetTarget(const engine::Object* target);
  virtual bool TargetLost() const { return hasTarget_ && !target_; }

  // Total length (delay and every loop); infinite for endless loops.
  double Length() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
  }
  double time() const { return time_; }

  // Puts the timeline at `t` (seconds from creation, delay included) and shows that point.
  // True once the end is reached. A lost target ends the tween at once, silently.
  bool SetTime(double t);
  // Advances a top-level tween; completes it at its end.
  void Advance(double dt);
  void Kill(bool complete);
  // Back to the first loop's start (for a sequence that starts over).
  virtual void Rewind();

  // Runs the completion callback, once until the next Rewind.
  void NotifyComplete();

  bool active = true;     // not killed, not completed
  bool nested = false;    // owned by a sequence, not by the manager

 protected:
  virtual void Begin() {}                 // the first time the delay has passed
  virtual void Render(double position) = 0;  // 0..duration inside the current loop
  virtual void LoopStarted() {}           // a later Restart loop begins
  virtual void Stopped() {}               // completed or killed
  double Eased(double position) const {
    return duration > 0 ? Evaluate(ease, static_cast<float>(position / duration)) : 1.0;
  }
 private:
  bool killed_ = false;
  engine::Handle<engine::Object> target_;
  bool hasTarget_ = false;
  double time_ = 0;
  bool begun_ = false;
  int loop_ = 0;
  bool completeFired_ = false;
};

}  // namespace kit
