/*
 * Keeps a handle to the woken component in the game context and runs delayed calls as routines on
 * it.
 */
#include "game/frame/ienumerator_tool.h"

#include "engine/object.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
engine::Handle<IEnumeratorTool>& Slot() { return GameContext::Current<engine::Handle<IEnumeratorTool>>(); }

// Both parameters are taken by value: the coroutine keeps its own action across the wait, after
// the caller has returned.
engine::Routine DelayRoutine(double time, std::function<void()> action) {
  co_await engine::Wait::Seconds(time);
  if (action) action();
}
}  // namespace

IEnumeratorTool* IEnumeratorTool::Instance() { return Slot().Get(); }

void IEnumeratorTool::Awake() { Slot() = engine::Handle<IEnumeratorTool>(this); }

void IEnumeratorTool::OnDestroy() {
  // Another instance may have woken since and taken the slot; it must stay.
  if (Slot().Get() == this) Slot().Reset();
}

engine::RoutineId IEnumeratorTool::DealyAction(double time, std::function<void()> action) {
  return StartRoutine(DelayRoutine(time, std::move(action)));
}

}  // namespace game
