/*
 * Drives real pointer input on a test screen to check which of two nested scroll lists a drag
 * moves, and how a button ignores clicks that come too early. Each test builds its widgets with an
 * Image on them and then presses or clicks at screen coordinates. The drag tests run a frame after
 * building and another between moving and releasing, then read the list offsets.
 */
#include "game/ui/event_past_loop_scroll.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_test_util.h"
#include "game/frame/gm_button.h"
#include "game/frame/sound_volume_module.h"

namespace {

using uitest::UiScreen;

// Twenty rows of 100 are far more than the drags of 30 and 40 below, so neither end of a list
// limits the offset.
void MakeLong(kit::ScrollList& list, bool horizontal) {
  list.totalCount = 20;
  list.rowSize = 100;
  list.viewportRows = 3;
  list.horizontal = horizontal;
}

TEST(EventPastLoopScroll, ADragOnTheInnerListMovesItAndTheListAroundIt) {
  UiScreen ui;
  auto* outer = ui.Widget<kit::ScrollList>("Outer", ui.canvasObject, {}, {960, 540});
  outer->gameObject().AddComponent<engine::Image>();
  MakeLong(*outer, false);
  auto* inner = ui.Widget<game::EventPastLoopScroll>("Inner", &outer->gameObject(), {}, {960, 120});
  inner->gameObject().AddComponent<engine::Image>();
  MakeLong(*inner, true);
  ui.Frame();

  engine::Vec2 centre{480, 270};
  ui.Press(centre);
  // The drag is diagonal with unequal parts, so each offset shows which axis its list read: 30 for
  // the horizontal one, 40 for the vertical one.
  ui.input().PointerMove(centre + engine::Vec2{-30, 40});
  ui.Frame();
  ui.Release(centre + engine::Vec2{-30, 40});
  EXPECT_FLOAT_EQ(inner->offset(), 30) << "the inner list scrolls itself";
  EXPECT_FLOAT_EQ(outer->offset(), 40) << "and passes the drag to the list beneath";
}

TEST(EventPastLoopScroll, ADragOutsideTheInnerListMovesOnlyTheOuterOne) {
  UiScreen ui;
  auto* outer = ui.Widget<kit::ScrollList>("Outer", ui.canvasObject, {}, {960, 540});
  outer->gameObject().AddComponent<engine::Image>();
  MakeLong(*outer, false);
  auto* inner = ui.Widget<game::EventPastLoopScroll>("Inner", &outer->gameObject(), {0, 200}, {960, 100});
  inner->gameObject().AddComponent<engine::Image>();
  MakeLong(*inner, true);
  ui.Frame();
  // The inner list is centred 200 above the middle and 100 high, so it covers y 420 to 520. A
  // press at y 100 meets only the outer list.
  engine::Vec2 low{480, 100};
  ui.Press(low);
  ui.input().PointerMove(low + engine::Vec2{-30, 40});
  ui.Frame();
  ui.Release(low + engine::Vec2{-30, 40});
  EXPECT_FLOAT_EQ(inner->offset(), 0);
  EXPECT_FLOAT_EQ(outer->offset(), 40);
}

TEST(GMButtonClick, AScreenClickTakesTheSamePathAndTheGuard) {
  UiScreen ui;
  auto* button = ui.Widget<game::GMButton>("Btn", ui.canvasObject, {}, {200, 80});
  button->gameObject().AddComponent<engine::Image>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  engine::Vec2 centre{480, 270};
  ui.Click(centre);
  EXPECT_EQ(clicks, 0) << "within 0.3 s of the start";
  for (int i = 0; i < 20; ++i) ui.Frame();
  ui.Click(centre);
  EXPECT_EQ(clicks, 1);
  // This click follows the accepted one directly, so the guard swallows it and the count stays at
  // 1.
  ui.Click(centre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
