#include "autoplay/bot.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_util.h"
#include "kit/joystick/joystick.h"

namespace autoplay {
namespace {

using engine::Vec2;
using engine::Vec3;

struct StickScreen : uitest::UiScreen {
  kit::Joystick* stick;
  StickScreen() : UiScreen(1) {
    stick = Widget<kit::Joystick>("Joystick", canvasObject, {-100, -50}, {200, 200});
    stick->radius = 50;
  }
};

// The street as the game would move the chef: one stride per frame along the stick while a
// touch is held, nothing else. Pads count the time the chef spends on them.
struct Walk {
  StickScreen ui;
  Bot bot{[](Vec3 a, Vec3 b) { return std::vector<Vec3>{a, b}; }};
  View view;
  double now = 0;
  float stride = 0.12f;
  std::vector<float> onPad;  // seconds spent on each pad

  void Frame() {
    bot.Frame(view, now, *ui.stick);
    const bool held = engine::Input::Current().PointerHeld(kit::Joystick::kInjectedPointerId);
    EXPECT_EQ(held, ui.stick->IsHeld());
    Vec2 d = ui.stick->Direction();
    if (held && d.Length() > 0) view.player = view.player + Vec3{d.x, 0, d.y}.Normalized() * stride;
    onPad.resize(view.pads.size());
    for (size_t i = 0; i < view.pads.size(); ++i)
      onPad[i] = TouchesPad(view.player, view.pads[i]) ? onPad[i] + 1.0f / 60 : 0;
    now += 1.0 / 60;
  }
  bool RunUntilStill(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (!ui.stick->IsHeld() && bot.planner().HasArrived()) return true;
    }
    return false;
  }
};

TEST(AutoplayBot, WalksToTheStepsStationByTheStickAndLetsGoThere) {
  Walk w;
  w.view.tutorialStep = 2;
  w.view.player = {0, 0, 0};
  w.view.spots = {{Place::PierWork, {-6, 0, 4}}};
  w.Frame();
  ASSERT_TRUE(w.ui.stick->IsHeld());
  EXPECT_LT(w.ui.stick->Direction().x, 0);
  EXPECT_GT(w.ui.stick->Direction().y, 0);
  ASSERT_TRUE(w.RunUntilStill(600));
  EXPECT_LT(Flat(w.view.player, {-6, 0, 4}), 0.4f);
  EXPECT_FALSE(engine::Input::Current().PointerHeld(kit::Joystick::kInjectedPointerId)) << "touch not lifted";
  // Standing: the stick stays released while the station works.
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_FALSE(w.ui.stick->IsHeld());
}

TEST(AutoplayBot, NeverLingersOnAPadItDidNotChoose) {
  // Steps 2 to 9 forbid pads whatever the cash; after the tutorial none is affordable.
  for (int step : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    SCOPED_TRACE(step);
    Walk w;
    w.view.tutorialStep = step;
    w.view.cash = step < 10 ? 1000 : 0;
    w.view.player = {0, 0, 0};  // on a pad from the start
    w.view.marker = Vec3{0, 0, 0};
    // Every station sits next to a pad; the pad on the way is crossed, never stood on.
    w.view.pads = {{1003, {0, 0, 0}, 10}, {1004, {4.5f, 0, 0}, 10}};
    const Vec3 station{4.5f + 1.2f, 0, 0.3f};
    for (Place p : {Place::PierWork, Place::PierBasket, Place::KitchenShelf, Place::KitchenWok, Place::DirtySeat,
                    Place::RegisterWork, Place::RegisterPickup})
      w.view.spots.push_back({p, station});
    if (step == 7) w.view.marker = station;
    float longest = 0;
    for (int i = 0; i < 600; ++i) {
      w.Frame();
      for (float t : w.onPad) longest = std::max(longest, t);
    }
    EXPECT_LT(longest, 0.5f) << "a pad would have started taking cash";
    EXPECT_FALSE(w.ui.stick->IsHeld());
    EXPECT_LT(Flat(w.view.player, station), 1.0f);
  }
}

TEST(AutoplayBot, StandsOnThePadItBuysUntilItIsPaid) {
  Walk w;
  w.view.tutorialStep = 10;
  w.view.cash = 500;
  w.view.player = {0, 0, 0};
  w.view.pads = {{1005, {3, 0, -2}, 200}};
  w.view.spots = {{Place::PierWork, {-5, 0, 5}}};
  ASSERT_TRUE(w.RunUntilStill(600));
  EXPECT_EQ(w.bot.CurrentGoal().kind, Goal::Kind::Pad);
  EXPECT_LT(Flat(w.view.player, {3, 0, -2}), 0.5f);
  for (int i = 0; i < 120; ++i) w.Frame();
  EXPECT_FALSE(w.ui.stick->IsHeld()) << "walked off a pad while it was paid";
  w.view.pads.clear();  // paid off
  w.view.cash = 300;
  w.Frame();
  EXPECT_TRUE(w.ui.stick->IsHeld());
  EXPECT_EQ(w.bot.CurrentGoal().place, Place::PierWork);
}

TEST(AutoplayBot, AStrideLongerThanTheSpotDoesNotRockBackAndForth) {
  Walk w;
  w.stride = 0.9f;  // a high game speed
  w.view.tutorialStep = 8;
  w.view.player = {0, 0, 0};
  w.view.spots = {{Place::RegisterWork, {10.3f, 0, 0}}};
  EXPECT_TRUE(w.RunUntilStill(200));
}

TEST(AutoplayBot, BesidePadsMovesATargetOutOfEveryPadItTouches) {
  std::vector<Pad> pads = {{1, {0, 0, 0}, 10}, {2, {2.8f, 0, 0}, 10}};
  Vec3 t = BesidePads({0.2f, 0, 0.5f}, pads, 0.3f);
  for (const Pad& p : pads) EXPECT_FALSE(TouchesPad(t, p, 0.3f)) << p.id;
  EXPECT_LT(Flat(t, {0.2f, 0, 0.5f}), 2.5f);
  Vec3 clear{10, 0, 10};
  Vec3 same = BesidePads(clear, pads, 0.3f);
  EXPECT_EQ(same.x, clear.x);
  EXPECT_EQ(same.z, clear.z);
}

// A button over the stick's corner (a tax bubble can float there): the bot lets the stick go,
// presses and lifts a finger of its own on the button's centre, and the click reaches the button.
// Between taps it walks on; the next tap waits a moment.
TEST(AutoplayBot, TapsAButtonWithTheStickLetGo) {
  StickScreen ui;
  auto* button = ui.Widget<engine::Button>("Bubble", ui.canvasObject, {-100, -50}, {80, 80});
  ui.Widget<engine::Image>("Face", &button->gameObject(), {0, 0}, {80, 80});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Bot bot{[](Vec3 a, Vec3 b) { return std::vector<Vec3>{a, b}; }};
  Tapper tapper(ui.input());
  View view;
  view.spots = {{Place::PierWork, {-6, 0, 4}}};
  tapper.Frame();
  bot.Frame(view, 0, *ui.stick, &tapper);
  ui.Frame();
  ASSERT_TRUE(ui.stick->IsHeld()) << "walking to the pier";

  button->GetComponent<engine::RectTransform>()->Refresh();
  view.buttons = {button->GetComponent<engine::RectTransform>()->ScreenRect().center()};
  double now = 0.1;
  // Pressed in one frame, lifted in the next, the stick let go meanwhile.
  for (int i = 0; i < 2; ++i, now += 1.0 / 60) {
    tapper.Frame();
    bot.Frame(view, now, *ui.stick, &tapper);
    EXPECT_FALSE(ui.stick->IsHeld());
    ui.Frame();
  }
  tapper.Frame();
  bot.Frame(view, now, *ui.stick, &tapper);
  ui.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(bot.Taps(), 1);
  EXPECT_FALSE(engine::Input::Current().PointerHeld(Tapper::kFinger));
  for (; now < 1.2; now += 1.0 / 60) {
    tapper.Frame();
    bot.Frame(view, now, *ui.stick, &tapper);
    ui.Frame();
  }
  EXPECT_EQ(clicks, 2) << "one more tap after the pause";
}

// The chase: straight at a thief running off with the bills; still while the chef is held.
TEST(AutoplayBot, SteersAtTheFleeingThiefAndStandsWhileHeld) {
  StickScreen ui;
  Bot bot{[](Vec3 a, Vec3 b) { return std::vector<Vec3>{a, b}; }};
  View view;
  view.player = {0, 0, 0};
  view.fleeingThief = Vec3{5, 0, 0};
  view.spots = {{Place::PierWork, {-6, 0, 4}}};
  bot.Frame(view, 0, *ui.stick);
  ASSERT_TRUE(ui.stick->IsHeld());
  EXPECT_GT(ui.stick->Direction().x, 0);
  EXPECT_NEAR(ui.stick->Direction().y, 0, 1e-4);
  view.chefHeld = true;
  bot.Frame(view, 0.1, *ui.stick);
  EXPECT_FALSE(ui.stick->IsHeld());
  view = View{};
  view.groundBills = {{0, 0, 3}};
  bot.Frame(view, 0.2, *ui.stick);
  ASSERT_TRUE(ui.stick->IsHeld()) << "walks over the bills on the street";
  EXPECT_GT(ui.stick->Direction().y, 0);
}

// Bills on the street: the chef walks up and stands within reach until the street hands them over,
// rather than going on to a job that would carry it in and out of reach; a bill never handed over
// is left after a short wait.
TEST(AutoplayBot, StandsByTheBillsUntilTheyAreTaken) {
  StickScreen ui;
  Bot bot{[](Vec3 a, Vec3 b) { return std::vector<Vec3>{a, b}; }};
  View view;
  view.spots = {{Place::PierWork, {6, 0, 0}}};
  view.groundBills = {{0.5f, 0, 0}};
  view.player = {-3, 0, 0};
  bot.Frame(view, 0, *ui.stick);
  ASSERT_TRUE(ui.stick->IsHeld()) << "out of reach: walks to the bill";
  EXPECT_GT(ui.stick->Direction().x, 0);
  view.player = {-0.1f, 0, 0};
  double now = 0.1;
  for (; now < 1.5; now += 0.1) {
    bot.Frame(view, now, *ui.stick);
    ASSERT_FALSE(ui.stick->IsHeld()) << "within reach: stands still at " << now;
  }
  for (; now < 3; now += 0.1) bot.Frame(view, now, *ui.stick);
  EXPECT_TRUE(ui.stick->IsHeld()) << "a bill not taken is left: on to the pier";
  EXPECT_GT(ui.stick->Direction().x, 0);
  view.groundBills.clear();
  bot.Frame(view, now, *ui.stick);
  EXPECT_TRUE(ui.stick->IsHeld());
}

}  // namespace
}  // namespace autoplay
