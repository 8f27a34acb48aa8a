#include "game/ui/event_past_loop_scroll.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
// Two such lists over each other would hand one gesture back and forth without end.
struct PassingTag;
bool& Passing() { return ContextValue<PassingTag, bool>(); }
}  // namespace

template <class Fn>
void EventPastLoopScroll::PassOn(engine::PointerEventData& e, Fn fn) {
  if (Passing()) return;
  std::vector<engine::UiHit> hits = engine::RaycastUi(e.position);
  if (hits.empty()) return;
  engine::GameObject* top = &hits.front().graphic->gameObject();
  std::vector<engine::Handle<engine::GameObject>> targets;
  for (const engine::UiHit& hit : hits) {
    engine::GameObject* obj = &hit.graphic->gameObject();
    // The object under the pointer already has the gesture, and this list has just handled it.
    if (obj == top || obj == &gameObject()) continue;
    targets.emplace_back(obj);
  }
  Passing() = true;
  for (auto& target : targets) engine::ExecuteOn<engine::DragHandler>(target.Get(), fn);
  Passing() = false;
}

void EventPastLoopScroll::OnInitializePotentialDrag(engine::PointerEventData& e) {
  kit::ScrollList::OnInitializePotentialDrag(e);
  PassOn(e, [&e](engine::DragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventPastLoopScroll::OnBeginDrag(engine::PointerEventData& e) {
  kit::ScrollList::OnBeginDrag(e);
  PassOn(e, [&e](engine::DragHandler& h) { h.OnBeginDrag(e); });
}

void EventPastLoopScroll::OnDrag(engine::PointerEventData& e) {
  kit::ScrollList::OnDrag(e);
  PassOn(e, [&e](engine::DragHandler& h) { h.OnDrag(e); });
}

void EventPastLoopScroll::OnEndDrag(engine::PointerEventData& e) {
  kit::ScrollList::OnEndDrag(e);
  PassOn(e, [&e](engine::DragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace game
