/*
 * Drives coroutines through the frame by resuming each one when the wait it recorded in its
 * promise is over. Awaiting writes the wait's kind and deadline into the promise, and Advance
 * reads them back, walking down a chain of awaited children to the innermost one. Entries may be
 * started or stopped from inside a running routine, so nothing is erased while depth_ is above
 * zero: entries are marked as stopped and Sweep frees them once the outermost call is done.
 * Destroying an entry's handle also destroys the child it awaits, and so on down the chain.
 */
#include "engine/routine_runner.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The exception ends here: Advance sees the flag and treats the routine as finished, so an
  // awaiting parent carries on.
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    LOG_ERROR("routine failed: {}", e.what());
  } catch (...) {
    LOG_ERROR("routine failed with an unknown exception");
  }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  child = r.Release();
  // An empty Routine leaves None, which Ready accepts in whatever phase comes next.
  wait = child ? WaitKind::Child : WaitKind::None;
  return ChildAwaiter{this};
}

Routine::promise_type::~promise_type() {
  if (child) child.destroy();
}

namespace Wait {
void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().wait = WaitKind::Seconds;
  h.promise().waitUntil = Engine::Current().time() + seconds;
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().waitUntil = Engine::Current().unscaledTime() + seconds;
}
}  // namespace Wait

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

RoutineId RoutineRunner::Start(Component* host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineId id = nextId_++;
  entries_.push_back(Entry{id, Handle<Component>(host), host, h});
  // The routine may stop itself or its host while it runs; look the entry up again afterwards.
  ++depth_;
  entries_.back().running = true;
  bool done = Advance(h, Phase::Now);
  --depth_;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  if (it != entries_.end()) {
    it->running = false;
    if (done || it->h.promise().failed) it->stopped = true;
  }
  Sweep();
  // 0 is not a usable id (nextId_ starts at 1); here it says the routine ended or failed before
  // its first wait.
  return done ? 0 : id;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  Sweep();
}

// Matches by address and never reads through hostRaw, so entries are found whether or not their
// Handle still resolves.
void RoutineRunner::StopAll(const Component* host) {
  for (auto& e : entries_)
    if (e.hostRaw == host) e.stopped = true;
  Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

bool RoutineRunner::Ready(Routine::promise_type& p, Phase phase) const {
  Engine& eng = Engine::Current();
  bool laterFrame = eng.frameCount() > p.setFrame;
  switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return phase == Phase::Frame && laterFrame;
    // With Seconds(0.5) begun at time 10.0, waitUntil is 10.5 and the first later frame whose time
    // reaches it resumes the routine; the 1e-9 allows for rounding.
    case WaitKind::Seconds: return phase == Phase::Frame && laterFrame && eng.time() >= p.waitUntil - 1e-9;
    case WaitKind::RealSeconds:
      return phase == Phase::Frame && laterFrame && eng.unscaledTime() >= p.waitUntil - 1e-9;
    // No later-frame test: a wait begun in the frame step may end in the same frame.
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
    case WaitKind::Until: return phase == Phase::Frame && laterFrame && (!p.predicate || p.predicate());
    case WaitKind::Child: return false;
  }
  return false;
}

bool RoutineRunner::Advance(Routine::Handle h, Phase phase) {
  for (;;) {
    auto& p = h.promise();
    if (p.failed) return true;
    if (p.wait == WaitKind::Child) {
      // A freshly awaited child runs at once up to its first wait, like a routine being started.
      bool fresh = p.child.promise().wait == WaitKind::None && !p.child.done();
      bool childDone = p.child.done() || Advance(p.child, fresh ? Phase::Now : phase);
      if (!childDone) return false;
      p.child.destroy();
      // Cleared so that ~promise_type does not destroy the child a second time.
      p.child = {};
      p.wait = WaitKind::None;
    } else if (!Ready(p, phase)) {
      return false;
    }
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    if (h.done() || p.failed) return true;
    // Stamped after the resume, so a frame wait set just now cannot end in this frame.
    p.setFrame = Engine::Current().frameCount();
    if (p.wait != WaitKind::Child) return false;
    phase = Phase::Now;
  }
}

void RoutineRunner::RunPhase(Phase phase) {
  ++depth_;
  // Routines started during the pass are appended past n and have already had their first run in
  // Start.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    // A running entry is already on the stack, and resuming a coroutine that is not suspended is
    // undefined.
    if (entries_[i].stopped || entries_[i].running) continue;
    if (!entries_[i].host) { entries_[i].stopped = true; continue; }
    RoutineId id = entries_[i].id;
    Routine::Handle h = entries_[i].h;
    entries_[i].running = true;
    bool done = Advance(h, phase);
    // Entries may have been appended (reallocating); find ours by id.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    it->running = false;
    if (done) it->stopped = true;
  }
  --depth_;
  Sweep();
}

void RoutineRunner::ResumeFrameWaits() { RunPhase(Phase::Frame); }
void RoutineRunner::ResumeEndOfFrame() { RunPhase(Phase::EndOfFrame); }

void RoutineRunner::Sweep() {
  if (depth_ > 0) return;  // a routine is on the stack; free it once it has returned
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.stopped || e.running) return false;
    e.h.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace engine
