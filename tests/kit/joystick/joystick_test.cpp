#include <gtest/gtest.h>

#include "engine/ui/ui_test_util.h"
#include "kit/joystick/joystick.h"

using namespace engine;
using uitest::UiScreen;

namespace {

// On a canvas of scale 2 the stick at (−100, −50) units from the centre has its pivot at screen
// (480 − 200, 270 − 100) = (280, 170); its radius of 50 units is 100 px.
constexpr Vec2 kStick{280, 170};

struct JoystickScreen : UiScreen {
  kit::Joystick* stick;
  RectTransform* handle;
  JoystickScreen() : UiScreen(2) {
    stick = Widget<kit::Joystick>("Joystick", canvasObject, {-100, -50}, {200, 200});
    stick->gameObject().AddComponent<Image>();
    stick->radius = 50;  // 100 px on screen
    stick->deadZone = 0.2f;
    handle = Rect("Handle", &stick->gameObject(), {}, {40, 40});
    stick->handle = handle;
  }
};

struct DirCase {
  Vec2 offsetPx;  // from the stick's pivot
  Vec2 expected;
};

class JoystickDirection : public ::testing::TestWithParam<DirCase> {};

TEST_P(JoystickDirection, ReportsTheOffsetOverTheRadiusWithADeadZone) {
  const auto& c = GetParam();
  JoystickScreen ui;
  ui.Press(kStick + c.offsetPx);
  EXPECT_TRUE(ui.stick->IsHeld());
  EXPECT_NEAR(ui.stick->Direction().x, c.expected.x, 1e-4f);
  EXPECT_NEAR(ui.stick->Direction().y, c.expected.y, 1e-4f);
  ui.Release(kStick + c.offsetPx);
  EXPECT_EQ(ui.stick->Direction(), (Vec2{}));
  EXPECT_FALSE(ui.stick->IsHeld());
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickDirection,
                         ::testing::Values(DirCase{{50, 0}, {0.5f, 0}},          // half the radius
                                           DirCase{{0, -100}, {0, -1}},          // on the rim
                                           DirCase{{60, 80}, {0.6f, 0.8f}},      // full length
                                           DirCase{{0, 10}, {0, 0}},             // inside the dead zone
                                           DirCase{{0, 0}, {0, 0}},              // dead centre
                                           DirCase{{99, 0}, {0.99f, 0}}));       // inside the rectangle

TEST(Joystick, FollowsTheHeldFingerEveryFrameAndMovesItsHandle) {
  JoystickScreen ui;
  ui.Press(kStick + Vec2{20, 0});
  EXPECT_NEAR(ui.stick->Direction().x, 0.2f, 1e-4f);
  ui.input().PointerMove(kStick + Vec2{25, 0});  // below the drag threshold
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().x, 0.25f, 1e-4f);
  ui.input().PointerMove(kStick + Vec2{400, 0});  // far outside: clamped to length 1
  ui.Frame();
  EXPECT_EQ(ui.stick->Direction(), (Vec2{1, 0}));
  EXPECT_EQ(ui.handle->anchoredPosition(), (Vec2{50, 0}));
  ui.Release(kStick + Vec2{400, 0});
  EXPECT_EQ(ui.handle->anchoredPosition(), (Vec2{0, 0}));
}

TEST(Joystick, TouchesOutsideTheStickAndSecondFingersAreIgnored) {
  JoystickScreen ui;
  ui.Press({900, 500});
  EXPECT_FALSE(ui.stick->IsHeld());
  ui.Press(kStick + Vec2{0, 50}, 1);
  ui.Press(kStick + Vec2{50, 0}, 2);
  EXPECT_NEAR(ui.stick->Direction().y, 0.5f, 1e-4f);
  ui.Release(kStick + Vec2{50, 0}, 2);
  EXPECT_TRUE(ui.stick->IsHeld());
}

TEST(Joystick, SingleAxisSticksZeroTheOtherAxis) {
  JoystickScreen ui;
  ui.stick->axes = kit::JoystickAxes::Horizontal;
  ui.Press(kStick + Vec2{30, 90});
  EXPECT_NEAR(ui.stick->Direction().x, 0.3f, 1e-4f);
  EXPECT_EQ(ui.stick->Direction().y, 0);
}

TEST(Joystick, BotsHoldATouchAndADirection) {
  JoystickScreen ui;
  Input& in = ui.input();
  EXPECT_FALSE(in.anyKey());
  ui.stick->Hold({0, 2});
  EXPECT_TRUE(in.anyKey());
  EXPECT_EQ(ui.stick->Direction(), (Vec2{0, 1}));
  ui.engine.RunFrames(3, uitest::kFrame);  // the injected touch reaches the stick too
  EXPECT_EQ(ui.stick->Direction(), (Vec2{0, 1}));
  ui.stick->Hold({0.05f, 0});  // inside the dead zone
  EXPECT_EQ(ui.stick->Direction(), (Vec2{}));
  EXPECT_TRUE(in.anyKey());
  ui.stick->Release();
  ui.Frame();
  EXPECT_FALSE(in.anyKey());
  EXPECT_FALSE(ui.stick->IsHeld());
  EXPECT_EQ(ui.stick->Direction(), (Vec2{}));
}

// A floating stick over the whole screen (scale 1), its base and handle hidden until a finger holds
// it, and a button on the same screen.
struct FloatingScreen : UiScreen {
  kit::Joystick* stick;
  RectTransform* visual;
  RectTransform* handle;
  Image* button;
  FloatingScreen() {
    stick = Widget<kit::Joystick>("Joystick", canvasObject, {}, {960, 540});
    stick->radius = 100;
    stick->floating = true;
    visual = Rect("Visual", &stick->gameObject(), {}, {200, 200});
    handle = Rect("Handle", &visual->gameObject(), {}, {40, 40});
    visual->gameObject().AddComponent<Image>()->raycastTarget = false;
    stick->visual = visual;
    stick->handle = handle;
    button = Widget("Button", canvasObject, {400, 200}, {100, 80});  // near the top right corner
    Frame();
  }
  bool Drawn() const { return visual->gameObject().activeInHierarchy(); }
};

TEST(FloatingJoystick, AppearsWherePressedFollowsTheFingerAndGoesWhenReleased) {
  FloatingScreen ui;
  EXPECT_FALSE(ui.Drawn()) << "nothing holds it";
  const Vec2 down{200, 150};  // (-280, -120) from the screen's centre
  ui.Press(down);
  ui.Frame();
  EXPECT_TRUE(ui.stick->IsHeld());
  EXPECT_TRUE(ui.Drawn());
  EXPECT_EQ(ui.visual->anchoredPosition(), (Vec2{-280, -120})) << "the base sits where the pointer went down";
  EXPECT_EQ(ui.stick->Direction(), (Vec2{})) << "measured from the press, not the screen's centre";
  ui.input().PointerMove(down + Vec2{0, 50});
  ui.Frame();
  EXPECT_NEAR(ui.stick->Direction().y, 0.5f, 1e-4f);
  ui.input().PointerMove(down + Vec2{300, 0});
  ui.Frame();
  EXPECT_EQ(ui.stick->Direction(), (Vec2{1, 0}));
  EXPECT_EQ(ui.handle->anchoredPosition(), (Vec2{100, 0})) << "the knob stays within reach of the base";
  ui.Release(down + Vec2{300, 0});
  EXPECT_FALSE(ui.stick->IsHeld());
  EXPECT_FALSE(ui.Drawn());
  // The next press puts the base somewhere else.
  ui.Press({700, 300});
  ui.Frame();
  EXPECT_EQ(ui.visual->anchoredPosition(), (Vec2{220, 30}));
}

TEST(FloatingJoystick, APressOnAWidgetBelongsToTheWidget) {
  FloatingScreen ui;
  ui.Press({880, 470});  // on the button
  ui.Frame();
  EXPECT_FALSE(ui.stick->IsHeld());
  EXPECT_FALSE(ui.Drawn());
  ui.input().PointerMove({500, 270});  // dragged off the button: still not the stick's
  ui.Frame();
  EXPECT_FALSE(ui.stick->IsHeld());
  ui.Release({500, 270});
  ui.Press({500, 270});  // a fresh press off every widget is
  ui.Frame();
  EXPECT_TRUE(ui.stick->IsHeld());
}

TEST(FloatingJoystick, AHeldDirectionDrawsNoStick) {
  FloatingScreen ui;
  ui.stick->Hold({1, 0});
  ui.engine.RunFrames(3, uitest::kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Vec2{1, 0}));
  EXPECT_FALSE(ui.Drawn());
  ui.stick->Release();
  ui.Frame();
  EXPECT_FALSE(ui.stick->IsHeld());
  EXPECT_FALSE(ui.Drawn());
}

}  // namespace
