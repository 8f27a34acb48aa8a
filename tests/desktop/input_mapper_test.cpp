/*
 * Feeds pointer and key input to the mapper directly, without a window, and reads the outcome from
 * a real stick, button and input state. Each step follows the same order: SetSizes first, then
 * pointer or key calls, ApplyMoveKeys when move keys changed, and a Frame to let the UI take the
 * input in. Pointer positions are window points with y down, while the stick answers in screen
 * directions with y up, so the expected values also check the flip and the scaling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/input_mapper.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_util.h"
#include "kit/joystick/joystick.h"

using namespace engine;
using desktop::MoveKey;
using uitest::UiScreen;

namespace {

// The stick sits 200 px left of and 100 px below the screen centre: pivot at screen (280, 170),
// which is window point (280, 370) from the top left on a 960 x 540 window.
struct StickScreen : UiScreen {
  kit::Joystick* stick;
  Button* button;
  desktop::InputMapper mapper{engine};
  StickScreen() {
    stick = Widget<kit::Joystick>("Joystick", canvasObject, {-200, -100}, {200, 200});
    stick->gameObject().AddComponent<Image>();
    // With this radius a drag of 50 pixels reads as 0.5, and one of 100 or more as full tilt.
    stick->radius = 100;
    stick->deadZone = 0.1f;
    button = Widget<Button>("Button", canvasObject, {300, 150}, {120, 60});  // screen 720..840 x 390..450
    button->gameObject().AddComponent<Image>();
  }
};

struct DragCase {
  int windowW, windowH;  // the drawable stays 960 x 540
  float dx, dy;          // window points, y down
  Vec2 expected;
};

class StickDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(StickDragTest, ADragFromTheStickCentreGivesTheNormalisedDirection) {
  const DragCase& c = GetParam();
  StickScreen ui;
  ui.mapper.SetSizes(c.windowW, c.windowH, 960, 540);
  // For the 480 x 270 window s is 0.5, so the press lands at (140, 185). The 25 point drag is then
  // 50 pixels, the same 0.5 as in the full-size case.
  float s = static_cast<float>(c.windowW) / 960.0f;  // window points per pixel
  ui.mapper.PointerDown(280 * s, 370 * s);
  // The press gets a frame of its own, so the stick is held from its centre before the pointer
  // moves.
  ui.Frame();
  ui.mapper.PointerMove(280 * s + c.dx, 370 * s + c.dy);
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().x, c.expected.x, 1e-3f);
  EXPECT_NEAR(ui.stick->Direction().y, c.expected.y, 1e-3f);
  ui.mapper.PointerUp(280 * s + c.dx, 370 * s + c.dy);
  ui.Frame();
  EXPECT_FALSE(ui.stick->IsHeld());
}

// The 300 point drag is three times the radius and is cut to length 1. In the third case (-60, 80)
// has length 100, and flipping y gives (-0.6, -0.8).
INSTANTIATE_TEST_SUITE_P(Cases, StickDragTest,
                         ::testing::Values(DragCase{960, 540, 50, 0, {0.5f, 0}},
                                           DragCase{960, 540, 0, -300, {0, 1}},   // up the window is up the screen
                                           DragCase{960, 540, -60, 80, {-0.6f, -0.8f}},
                                           DragCase{480, 270, 25, 0, {0.5f, 0}}));  // HiDPI: 2 px per point

TEST(InputMapperTest, AClickOnAButtonRunsItsListenerOnceAndOutsideNothing) {
  StickScreen ui;
  ui.mapper.SetSizes(960, 540, 960, 540);
  int clicks = 0;
  ui.button->onClick.AddListener([&] { ++clicks; });
  auto click = [&](float x, float y) {
    ui.mapper.PointerDown(x, y);
    ui.Frame();
    ui.mapper.PointerUp(x, y);
    ui.Frame();
  };
  click(780, 120);  // inside: screen y = 540 - 120 = 420
  EXPECT_EQ(clicks, 1);
  // Screen y is 540 - 200 = 340, under the button's lower edge at 390.
  click(780, 200);  // below it
  click(700, 120);  // left of it
  EXPECT_EQ(clicks, 1);
}

TEST(InputMapperTest, MoveKeysSteerTheStickUntilReleasedAndAFingerWins) {
  StickScreen ui;
  ui.mapper.SetSizes(960, 540, 960, 540);
  ui.mapper.Move(MoveKey::Up, true);
  ui.mapper.Move(MoveKey::Right, true);
  // Move records which keys are down; ApplyMoveKeys passes their combined direction on, so it
  // comes after the whole group of changes and before the frame.
  ui.mapper.ApplyMoveKeys();
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(ui.stick->Direction().y, std::sqrt(0.5f), 1e-3f);
  // Swaps Right for Left and drops Up before applying once, so the stick turns straight to the
  // left without being let go.
  ui.mapper.Move(MoveKey::Right, false);
  ui.mapper.Move(MoveKey::Left, true);
  ui.mapper.Move(MoveKey::Up, false);
  ui.mapper.ApplyMoveKeys();
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().x, -1, 1e-3f);
  ui.mapper.Move(MoveKey::Left, false);
  ui.mapper.ApplyMoveKeys();
  ui.Frame();
  EXPECT_EQ(ui.stick->Direction(), (Vec2{}));
  EXPECT_FALSE(ui.stick->IsHeld());

  // A finger already on the stick is not overridden by a key.
  ui.mapper.PointerDown(280, 370);
  ui.Frame();
  ui.mapper.PointerMove(330, 370);
  ui.Frame();
  // The finger is 50 pixels right of centre. Were the key to win, the direction would be (0, -1)
  // instead of (0.5, 0).
  ui.mapper.Move(MoveKey::Down, true);
  ui.mapper.ApplyMoveKeys();
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().x, 0.5f, 1e-3f);
  EXPECT_NEAR(ui.stick->Direction().y, 0, 1e-3f);
}

TEST(InputMapperTest, FocusLossReleasesEverything) {
  StickScreen ui;
  ui.mapper.SetSizes(960, 540, 960, 540);
  ui.mapper.Key('e', true);
  ui.mapper.Move(MoveKey::Up, true);
  ui.mapper.ApplyMoveKeys();
  ui.Frame();
  EXPECT_TRUE(ui.input().GetKey('e'));
  // Neither key gets a release of its own, so this call alone must clear both the plain key and
  // the stick held by Up.
  ui.mapper.ReleaseAll();
  ui.Frame();
  EXPECT_FALSE(ui.input().GetKey('e'));
  EXPECT_FALSE(ui.stick->IsHeld());
  EXPECT_FALSE(ui.input().anyKey());
}

}  // namespace
