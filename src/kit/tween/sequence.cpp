/*
 * Builds a timeline of tweens and callbacks and plays it as one tween. The builder calls go
 * through Add and AddCallback, which store items with a start time and stretch duration to cover
 * them. Render turns the sequence's position into an eased timeline position, then visits the
 * items in the order they were added, not by start time. shown_ holds the previous position, which
 * tells which callbacks have just been passed.
 */
#include "kit/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "kit/tween/tween_manager.h"

namespace kit {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

// The cast holds because a non-empty Sequence is constructed from a SequenceCore.
SequenceCore* Sequence::seq() const { return static_cast<SequenceCore*>(core_.get()); }

Sequence NewSequence() { return Sequence(Launch(std::make_shared<SequenceCore>())); }

Sequence& Sequence::Append(const Tween& t) {
  if (seq() && t.core()) {
    // Has to come before Add, which moves duration. Appending 0.5 s at 1.0 leaves lastStart at 1.0
    // and duration at 1.5, so a following Join starts at 1.0.
    seq()->lastStart = seq()->duration;
    seq()->Add(seq()->duration, t.core());
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (seq() && t.core()) seq()->Add(seq()->lastStart, t.core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
  if (seq() && t.core()) {
    seq()->lastStart = at;
    seq()->Add(at, t.core());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart stays put, so a Join after an interval still starts together with the tween before
  // it.
  if (seq()) seq()->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (seq()) seq()->AddCallback(seq()->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (seq()) seq()->AddCallback(at, std::move(fn));
  return *this;
}

void SequenceCore::Add(double start, std::shared_ptr<TweenCore> t) {
  if (t.get() == this || t->nested) {
    LOG_ERROR("tween sequence: a tween can be in one sequence only, and not in itself");
    return;
  }
  if (t->loops < 0) {
    LOG_ERROR("tween sequence: an endless tween plays one loop inside a sequence");
    t->loops = 1;
  }
  t->nested = true;
  start = std::max(0.0, start);
  // Length is read once, here, so set up a tween fully before adding it; later changes do not move
  // the items behind it.
  duration = std::max(duration, start + t->Length());
  items_.push_back({start, std::move(t), nullptr});
}

void SequenceCore::AddCallback(double start, std::function<void()> fn) {
  start = std::max(0.0, start);
  duration = std::max(duration, start);
  items_.push_back({start, nullptr, std::move(fn)});
}

bool SequenceCore::TargetLost() const {
  if (TweenCore::TargetLost()) return true;
  for (auto& i : items_)
    if (i.tween && i.tween->TargetLost()) return true;
  return false;
}

void SequenceCore::Render(double position) {
  // The ease bends the clock of the whole timeline. With no duration the position stays 0, where
  // callbacks at 0 can still fire.
  double pos = duration > 0 ? Eased(position) * duration : 0;
  for (auto& item : items_) {
    if (!active) return;  // a callback killed the sequence
    if (item.callback) {
      // Going from 0.4 to 0.6 fires a callback at 0.5 but not one at 0.4, which the earlier step
      // already ran.
      bool reached = item.start <= pos && (item.start > shown_ || (shown_ < 0 && item.start == 0));
      if (reached) {
        auto fn = item.callback;
        fn();
      }
      continue;
    }
    // A tween reached before is still updated when an overshooting ease moves back ahead of its
    // start; its local time is then clamped to 0.
    if (pos < item.start && shown_ < item.start) continue;  // not reached yet
    double local = std::clamp(pos - item.start, 0.0, item.tween->Length());
    if (item.tween->SetTime(local) && item.tween->active) item.tween->NotifyComplete();
  }
  shown_ = pos;
}

void SequenceCore::LoopStarted() {
  // Later items first so that the earliest start values are the ones left showing.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween) it->tween->Rewind();
  // Starts are at least 0, so -1 lets callbacks at 0 fire again in the new loop.
  shown_ = -1;
}

void SequenceCore::Stopped() {
  // Handles to the nested tweens then report that they are no longer playing.
  for (auto& i : items_)
    if (i.tween) i.tween->active = false;
}

void SequenceCore::Rewind() {
  LoopStarted();
  TweenCore::Rewind();
}

}  // namespace kit
