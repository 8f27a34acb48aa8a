/*
 * Turns key and pointer calls into state that can be queried for the current frame. Each accepted
 * change updates what is held and stamps an edge with the frame number; OnFrameHook later drops
 * the stamps of earlier frames. Pointer changes also enter events_ in order, until
 * TakePointerEvents empties it.
 */
#include "engine/input/input.h"

#include "engine/engine.h"
#include "engine/engine_slot.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {}

Input& Input::Of(Engine& engine) { return EngineSlot<Input, SlotHook::Render>(engine); }
Input& Input::Current() { return Of(Engine::Current()); }

void Input::Mark(Edges& edges, int code) { edges[code] = engine_.frameCount(); }

// A stamp of the current frame stays: an edge marked in frame 7 goes when the hook runs with the
// count at 8.
void Input::Expire(Edges& edges) {
  for (auto it = edges.begin(); it != edges.end();)
    it = it->second < engine_.frameCount() ? edges.erase(it) : std::next(it);
}

void Input::Queue(PointerEventKind kind, int id, Vec2 pos) {
  events_.push_back({engine_.frameCount(), PointerEvent{kind, id, pos}});
}

void Input::KeyDown(int code) {
  if (!held_.insert(code).second) return;  // auto-repeat is not a new press
  Mark(keyDown_, code);
}

void Input::KeyUp(int code) {
  if (!held_.erase(code)) return;
  Mark(keyUp_, code);
}

void Input::PointerDown(Vec2 screen, int id) {
  // Without multi-touch, a second pointer is ignored while another is down; the same id still
  // passes, to be restarted below.
  if (!multiTouch_ && !pointers_.empty() && !pointers_.count(id)) return;
  if (pointers_.count(id)) PointerUp(id);  // a lost release: end the old press first
  pointers_[id] = screen;
  lastPosition_[id] = screen;
  // The press starts with a delta of zero instead of a jump from the pointer's former place.
  framePosition_[id] = screen;
  Mark(pointerDown_, id);
  Queue(PointerEventKind::Down, id, screen);
}

void Input::PointerMove(Vec2 screen, int id) {
  // Stored before the check, so PointerPosition also follows a pointer that is not down.
  lastPosition_[id] = screen;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;  // hovering is not tracked
  it->second = screen;
  Mark(pointerMoved_, id);
  Queue(PointerEventKind::Move, id, screen);
}

void Input::PointerUp(Vec2 screen, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A release at a new place sends a Move first, so the travel is seen before the Up.
  if (!(it->second == screen)) PointerMove(screen, id);
  PointerUp(id);
}

void Input::PointerUp(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Vec2 pos = it->second;
  pointers_.erase(it);
  Mark(pointerUp_, id);
  Queue(PointerEventKind::Up, id, pos);
}

void Input::ReleaseAll() {
  // Loops over a copy, because KeyUp erases from held_; the pointer ids are copied for the same
  // reason.
  for (int code : std::set<int>(held_)) KeyUp(code);
  std::vector<int> ids;
  for (auto& [id, pos] : pointers_) ids.push_back(id);
  for (int id : ids) PointerUp(id);
}

bool Input::anyKeyDown() const { return !keyDown_.empty() || !pointerDown_.empty(); }

Vec2 Input::PointerPosition(int id) const {
  auto it = lastPosition_.find(id);
  return it == lastPosition_.end() ? Vec2{} : it->second;
}

std::vector<Touch> Input::Touches() const {
  std::map<int, Touch> out;
  auto deltaOf = [&](int id, Vec2 pos) {
    auto f = framePosition_.find(id);
    return f == framePosition_.end() ? Vec2{} : pos - f->second;
  };
  // Held pointers go in first, so an id released and pressed again within one frame appears once,
  // as Began. One pressed and released within a frame appears only as Ended.
  for (auto& [id, pos] : pointers_) {
    TouchPhase phase = pointerDown_.count(id) ? TouchPhase::Began
                       : pointerMoved_.count(id) ? TouchPhase::Moved
                                                 : TouchPhase::Stationary;
    out[id] = Touch{id, pos, deltaOf(id, pos), phase};
  }
  for (auto& [id, frame] : pointerUp_)
    if (!out.count(id)) out[id] = Touch{id, PointerPosition(id), deltaOf(id, PointerPosition(id)), TouchPhase::Ended};
  std::vector<Touch> list;
  for (auto& [id, t] : out) list.push_back(t);
  return list;
}

Touch Input::GetTouch(int index) const {
  auto list = Touches();
  // The index counts touches in ascending order of id and is not the id itself.
  if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
  return list[index];
}

std::vector<PointerEvent> Input::TakePointerEvents() {
  std::vector<PointerEvent> out;
  out.reserve(events_.size());
  for (auto& [frame, e] : events_) out.push_back(e);
  events_.clear();
  return out;
}

void Input::OnFrameHook(double, double) {
  for (Edges* e : {&keyDown_, &keyUp_, &pointerDown_, &pointerUp_, &pointerMoved_}) Expire(*e);
  // Events nobody took (no event system) do not pile up.
  std::erase_if(events_, [&](auto& e) { return e.first < engine_.frameCount(); });
  // Later deltas are measured from here: a pointer at x 100 now and at 130 when asked gives 30.
  framePosition_ = lastPosition_;
}

}  // namespace engine
