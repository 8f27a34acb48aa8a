#pragma once
// Turns the pointer events of engine::Input into widget events: press, release, click and drag,
// sent to the topmost widget under the pointer (see RaycastUi) or its nearest ancestor that
// handles them.
//
// It runs at the very start of Update. A press goes to the nearest down handler (or, lacking one,
// the nearest click handler), which then receives the release; a click follows when the release
// ends over the same click handler. A drag begins once the pointer has moved `dragThreshold`
// pixels; it cancels the pending click when the press went to another object than the drag (a
// button inside a scroll list). Desktop and headless input take this same path.
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"

namespace engine {

// Calls `fn(handler)` on every active and enabled component of `target` that is an H (handlers may
// destroy things; each is checked before its call). Widgets that pass gestures on use it.
template <class H, class Fn>
void ExecuteOn(GameObject* target, Fn fn) {
  if (!target) return;
  std::vector<Handle<Component>> found;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) found.push_back(Handle<Component>(c.get()));
  for (auto& h : found) {
    Component* c = h.Get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
}

class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // pixels

  // The enabled event system (the last one enabled), or none.
  static EventSystem* current();

  int ExecutionOrder() const override { return -10000; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Handles events now (Update passes the ones queued in Input).
  void Process(const std::vector<PointerEvent>& events);
  // True when a hittable widget lies under the pointer's last position.
  bool IsPointerOverGameObject(int pointerId = 0) const;

 private:
  void Down(PointerEventData& d, Vec2 pos);
  void Move(PointerEventData& d, Vec2 pos);
  void Up(PointerEventData& d, Vec2 pos);
  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
