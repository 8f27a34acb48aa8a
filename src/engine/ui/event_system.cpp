/*
 * Routes pointer events to handler components, found by hit testing the UI and climbing to the
 * nearest ancestor that handles the gesture. Process keeps one record per pointer id until its
 * release, so several pointers can press and drag independently. Down picks the press and drag
 * targets, Move and Up act on those stored handles, and Up closes the gesture. Enabled systems
 * share one static list, whose last live entry is the current one.
 */
#include "engine/ui/event_system.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"

namespace engine {

namespace {

std::vector<Handle<EventSystem>>& Enabled() {
  static std::vector<Handle<EventSystem>> list;
  return list;
}

GameObject* TopHit(Vec2 pos) {
  auto hits = RaycastUi(pos);
  return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

template <class H>
bool Handles(const GameObject& g) {
  // The handler interfaces do not derive from Component, so a dynamic_cast is what finds one on a
  // component that implements both.
  for (auto& c : g.components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The nearest object from `g` upwards with an enabled component of kind H.
template <class H>
GameObject* FindHandler(GameObject* g) {
  for (; g; g = g->ParentObject())
    if (Handles<H>(*g)) return g;
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& list = Enabled();
  std::erase_if(list, [](auto& h) { return !h; });
  return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() { Enabled().push_back(Handle<EventSystem>(this)); }

void EventSystem::OnDisable() {
  std::erase_if(Enabled(), [this](auto& h) { return !h || h.Get() == this; });
  pointers_.clear();
}

void EventSystem::Update() { Process(Input::Current().TakePointerEvents()); }

void EventSystem::Process(const std::vector<PointerEvent>& events) {
  for (const PointerEvent& e : events) {
    PointerEventData& d = pointers_[e.pointerId];
    d.pointerId = e.pointerId;
    switch (e.kind) {
      case PointerEventKind::Down: Down(d, e.position); break;
      case PointerEventKind::Move: Move(d, e.position); break;
      case PointerEventKind::Up: Up(d, e.position); pointers_.erase(e.pointerId); break;
    }
    if (!isActiveAndEnabled()) return;  // a handler switched us off
  }
}

void EventSystem::Down(PointerEventData& d, Vec2 pos) {
  d.delta = {};
  d.position = pos;
  d.pressPosition = pos;
  d.dragging = false;
  d.eligibleForClick = true;
  GameObject* over = TopHit(pos);
  d.pointerEnter = over;
  GameObject* press = FindHandler<PointerDownHandler>(over);
  if (press) ExecuteOn<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
  else press = FindHandler<PointerClickHandler>(over);
  d.pointerPress = press;
  d.pointerDrag = FindHandler<DragHandler>(over);
  ExecuteOn<DragHandler>(d.pointerDrag.Get(), [&](DragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerEventData& d, Vec2 pos) {
  d.delta = pos - d.position;
  d.position = pos;
  d.pointerEnter = TopHit(pos);
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from the press point, not the last event: with a threshold of 10, two moves of 6
    // pixels the same way start the drag on the second.
    if ((pos - d.pressPosition).Length() < dragThreshold) return;
    d.dragging = true;
    ExecuteOn<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(d); });
    GameObject* press = d.pointerPress.Get();
    // The press target gets its release now, and clearing the handle keeps Up from sending a
    // second one. When press and drag are the same object, the click stays possible.
    if (press && press != drag) {
      ExecuteOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
  }
  // Read again because the handlers above may have destroyed the drag target.
  if (GameObject* dr = d.pointerDrag.Get()) ExecuteOn<DragHandler>(dr, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Up(PointerEventData& d, Vec2 pos) {
  // A release at a new position first runs as a move, so a press at x 0 released at x 30 with no
  // move between still begins a drag before ending it.
  if (!(pos == d.position)) Move(d, pos);
  d.delta = {};
  GameObject* over = TopHit(pos);
  d.pointerEnter = over;
  if (GameObject* press = d.pointerPress.Get()) {
    ExecuteOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = FindHandler<PointerClickHandler>(over);
    if (d.eligibleForClick && clickTarget == d.pointerPress.Get())
      ExecuteOn<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging)
    if (GameObject* dr = d.pointerDrag.Get()) ExecuteOn<DragHandler>(dr, [&](DragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return !RaycastUi(Input::Current().PointerPosition(pointerId)).empty();
}

}  // namespace engine
