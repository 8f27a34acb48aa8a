/*
 * Drives UI events end to end on a headless screen: the tests send pointer input, run frames and
 * check what the handlers recorded. Press and Release each run one frame, while calls through
 * input() wait for the next Frame or RunFrames, so the tests choose which events share a frame.
 * Handlers write to string logs or click counters, which shows both the order and the number of
 * callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

// Middle of the 960 x 540 screen, where a widget with anchored position {} is centred.
constexpr Vec2 kCentre{480, 270};

// A button as game code derives it: records the hooks and keeps the base behaviour.
struct HookButton : Button {
  // Not owned. It must be set before the first pointer event, since the hooks write through it.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEventData& e) override { Button::OnPointerDown(e); log->push_back("down"); }
  void OnPointerUp(PointerEventData& e) override { Button::OnPointerUp(e); log->push_back("up"); }
  // Logs before calling the base, unlike the two hooks above, so that "click" comes ahead of
  // anything the base click handling adds to the log through onClick.
  void OnPointerClick(PointerEventData& e) override { log->push_back("click"); Button::OnPointerClick(e); }
};

// Handles drags but not clicks, so a press on a button below it in the hierarchy can give the
// click to the button and the drag to this object.
struct Dragged : Component, DragHandler {
  std::vector<std::string> log;
  void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("potential"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  // Keeps the vertical part of the delta as an int: a move from y 290 to 295 is logged as "drag
  // 5".
  void OnDrag(PointerEventData& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.delta.y))); }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST(EventSystem, HeadlessClickRunsTheButtonHooksThroughInput) {
  UiScreen ui;
  std::vector<std::string> log;
  auto* b = ui.Widget<HookButton>("btn", ui.canvasObject, {}, {100, 40});
  // Hits are found on graphics, so a button needs one on itself or on a child to receive the
  // pointer.
  b->gameObject().AddComponent<Image>();
  b->log = &log;
  b->onClick.AddListener([&] { log.push_back("listener"); });
  ui.Press(kCentre);
  EXPECT_TRUE(b->isPressed());
  ui.Release(kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "listener"}));
  EXPECT_FALSE(b->isPressed());
}

TEST(EventSystem, ClickNeedsPressAndReleaseOnTheSameHandlerWithHitsOnItsChildren) {
  UiScreen ui;
  int clicks = 0;
  // Centred at x 480 - 100 = 380 and 100 px wide, so it covers 330 to 430. The other widget covers
  // 530 to 630, and the two never overlap.
  auto* b = ui.Widget<Button>("btn", ui.canvasObject, {-100, 0}, {100, 40});
  b->onClick.AddListener([&] { ++clicks; });
  // The visible part is a child image: hits on it reach the button above it.
  ui.Widget("label", &b->gameObject(), {}, {100, 40});
  ui.Widget("elsewhere", ui.canvasObject, {100, 0}, {100, 40});
  ui.Click({380, 270});
  EXPECT_EQ(clicks, 1);
  ui.Press({380, 270});
  ui.Release({580, 270});  // released over another object
  EXPECT_EQ(clicks, 1);
  ui.Press({580, 270});
  ui.Release({380, 270});  // pressed elsewhere
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, NonInteractableButtonsIgnoreClicks) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this pointer type, which lets each row carry its own way
    // of switching the button off.
    void (*set)(Button& b, GameObject& holder);
  };
  const Case cases[] = {
      {"button flag", [](Button& b, GameObject&) { b.interactable = false; }},
      {"canvas group", [](Button&, GameObject& h) { h.AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiScreen ui;
    int clicks = 0;
    // The group case puts its CanvasGroup on this parent, so it passes only if the button heeds a
    // group above it.
    auto* holder = UiScreen::Rect("holder", ui.canvasObject, {}, {100, 40});
    auto* b = ui.Widget<Button>("btn", &holder->gameObject(), {}, {100, 40});
    b->gameObject().AddComponent<Image>();
    b->onClick.AddListener([&] { ++clicks; });
    c.set(*b, holder->gameObject());
    ui.Click(kCentre);
    EXPECT_EQ(clicks, 0);
  }
}

TEST(EventSystem, ATapWithinOneFrameAndInputFromAComponentMidFrameStillClick) {
  UiScreen ui;
  int clicks = 0;
  auto* b = ui.Widget<Button>("btn", ui.canvasObject, {}, {100, 40});
  b->gameObject().AddComponent<Image>();
  b->onClick.AddListener([&] { ++clicks; });
  // Down and up arrive before the same frame. Looking only at the pointer's state once per frame
  // would find it up and miss the tap.
  ui.input().PointerDown(kCentre);
  ui.input().PointerUp(kCentre);
  ui.Frame();
  EXPECT_EQ(clicks, 1);

  struct Bot : Component {
    int frame = 0;
    void Update() override {
      ++frame;
      if (frame == 1) Input::Current().PointerDown(kCentre);
      if (frame == 2) Input::Current().PointerUp(kCentre);
    }
  };
  GameObject::Create("bot")->AddComponent<Bot>();
  // The bot presses in its first update and releases in its second. The remaining frames leave
  // time for the release to be delivered even if it is picked up one frame later.
  ui.engine.RunFrames(4, uitest::kFrame);
  EXPECT_EQ(clicks, 2);
}

TEST(EventSystem, DraggingPastTheThresholdCancelsTheClickOfAnotherObject) {
  UiScreen ui;
  int clicks = 0;
  auto* list = ui.Widget<Dragged>("list", ui.canvasObject, {}, {300, 300});
  list->gameObject().AddComponent<Image>();
  auto* b = ui.Widget<Button>("row", &list->gameObject(), {}, {100, 40});
  b->gameObject().AddComponent<Image>();
  b->onClick.AddListener([&] { ++clicks; });

  ui.Press(kCentre);
  ui.input().PointerMove({480, 275});  // under the 10 px threshold
  ui.Frame();
  ui.Release({480, 275});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->log, (std::vector<std::string>{"potential"}));
  list->log.clear();

  ui.Press(kCentre);
  // A move of 20 px passes the threshold, so the drag begins. Its first delta covers the whole way
  // from the press, 290 - 270 = 20, and the next is 295 - 290 = 5.
  ui.input().PointerMove({480, 290});
  ui.Frame();
  ui.input().PointerMove({480, 295});
  ui.Frame();
  ui.Release({480, 295});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->log, (std::vector<std::string>{"potential", "begin", "drag 20", "drag 5", "end"}));
  // The button got the press, so its pressed state must be cleared even though the gesture ended
  // as a drag.
  EXPECT_FALSE(b->isPressed());
}

TEST(EventSystem, WithoutAnEventSystemNothingIsDeliveredAndNothingPilesUp) {
  UiScreen ui;
  int clicks = 0;
  auto* b = ui.Widget<Button>("btn", ui.canvasObject, {}, {100, 40});
  b->gameObject().AddComponent<Image>();
  b->onClick.AddListener([&] { ++clicks; });
  ui.events->SetEnabled(false);
  ui.Click(kCentre);
  ui.events->SetEnabled(true);
  // This frame would deliver the earlier press and release if they were still queued, so a count
  // of 0 shows that they were dropped and not merely delayed.
  ui.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui.input().TakePointerEvents().empty());
}

TEST(EventSystem, ReportsWhetherThePointerIsOverAWidget) {
  UiScreen ui;
  ui.Widget("img", ui.canvasObject, {}, {100, 40});
  ui.input().PointerMove(kCentre);  // hover positions are kept
  ui.Press(kCentre);
  EXPECT_TRUE(ui.events->IsPointerOverGameObject());
  // The image covers x 430 to 530 and y 250 to 290, so releasing here also moves the pointer off
  // it.
  ui.Release({10, 10});
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::current(), ui.events);
}

}  // namespace
