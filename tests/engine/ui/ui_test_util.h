#pragma once
// A headless screen for widget tests: a 960 × 540 screen, one overlay root canvas with a raycaster
// and an event system, plus helpers to add widgets and click through engine::Input.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

constexpr double kFrame = 1.0 / 60.0;

struct UiScreen {
  engine::Engine engine;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;

  explicit UiScreen(float scaleFactor = 1) {
    engine.screenWidth = 960;
    engine.screenHeight = 540;
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->scaleFactor = scaleFactor;
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  engine::Input& input() { return engine::Input::Of(engine); }

  // A centre-anchored rectangle of `size` at `pos` (anchored position) under `parent`.
  static engine::RectTransform* Rect(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                                     engine::Vec2 size) {
    auto* g = engine::GameObject::Create(name, &parent->transform());
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  template <class T = engine::Image>
  T* Widget(const char* name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
    return Rect(name, parent, pos, size)->gameObject().AddComponent<T>();
  }

  void Frame() { engine.Frame(kFrame); }
  void Press(engine::Vec2 p, int id = 0) { input().PointerDown(p, id); Frame(); }
  void Release(engine::Vec2 p, int id = 0) { input().PointerUp(p, id); Frame(); }
  void Click(engine::Vec2 p) { Press(p); Release(p); }
};

}  // namespace uitest
