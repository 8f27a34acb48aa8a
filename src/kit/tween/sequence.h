#pragma once
// Tweens, pauses and callbacks on one timeline.
//
//   auto seq = kit::NewSequence();
//   seq.Append(kit::Scale(tr, 1.2f, 0.1f)).Join(kit::Fade(group, 1, 0.1f))
//      .AppendInterval(0.5f).AppendCallback([] { ... });
//
// A nested tween takes its start values when the sequence reaches it. Its own SetUpdate is
// ignored (the sequence's clock drives it). If any nested tween loses its target the whole
// sequence stops silently, callbacks included. The sequence's ease is linear unless set.
#include <functional>
#include <memory>
#include <vector>

#include "kit/tween/tween.h"

namespace kit {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core);

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start of the last appended (or joined, inserted) item.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 private:
  SequenceCore* seq() const;
};

// A new empty sequence, playing (an empty one completes on its first frame).
Sequence NewSequence();

class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
  };
  void Add(double start, std::shared_ptr<TweenCore> tween);
  void AddCallback(double start, std::function<void()> fn);
  double lastStart = 0;

  bool TargetLost() const override;
  void Rewind() override;

 protected:
  void Render(double position) override;
  void LoopStarted() override;
  void Stopped() override;

 private:
  std::vector<Item> items_;
  double shown_ = -1;  // the last position shown in this loop
};

}  // namespace kit
