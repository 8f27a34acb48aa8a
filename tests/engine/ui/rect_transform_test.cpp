#include <gtest/gtest.h>

#include "engine/ui/raycast.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

void ExpectRect(Rect r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(RectTransform, RootCanvasCoversTheScreenInCanvasUnits) {
  UiScreen ui(2);
  auto* rt = ui.canvasObject->GetComponent<RectTransform>();
  ExpectRect(rt->rect(), -240, -135, 480, 270);
  EXPECT_TRUE(NearlyEqual(ui.canvasObject->transform().position(), {480, 270, 0}));
  ExpectRect(rt->ScreenRect(), 0, 0, 960, 540);
}

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect screen;  // expected, screen pixels, scale factor 2 on a 960 x 540 screen
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheRectangleAsComputedByHand) {
  const auto& c = GetParam();
  UiScreen ui(2);
  auto* rt = UiScreen::Rect("w", ui.canvasObject, {}, {});
  rt->SetAnchorMin(c.anchorMin);
  rt->SetAnchorMax(c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetSizeDelta(c.sizeDelta);
  rt->SetAnchoredPosition(c.anchoredPosition);
  ExpectRect(rt->ScreenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
}

// Canvas is 480 x 270 units around the screen centre (480, 270) px; one unit is 2 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        // centre anchors: pivot at centre + 2 × (10, 20) = (500, 310); 200 x 100 px around it
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {400, 260, 200, 100}},
        // top-right corner, pivot top right, 10 units in: corner at (960 - 20, 540 - 20)
        LayoutCase{"corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {840, 420, 100, 100}},
        // stretched with 10-unit margins: size delta −20 each way, pivot centre
        LayoutCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 920, 500}},
        // stretched horizontally along the bottom, 40 units tall, pivot bottom left
        LayoutCase{"bottom bar", {0, 0}, {1, 0}, {0, 0}, {0, 5}, {0, 40}, {0, 10, 960, 80}}),
    [](const auto& info) {
      std::string n = info.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(RectTransform, LocalPositionIsThePivotOffsetFromTheParentPivot) {
  UiScreen ui(1);
  auto* panel = UiScreen::Rect("panel", ui.canvasObject, {100, 0}, {200, 100});
  auto* child = UiScreen::Rect("child", &panel->gameObject(), {}, {20, 20});
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->SetAnchoredPosition({5, 5});
  // Panel's bottom-left is at (−100, −50) from its pivot.
  EXPECT_TRUE(NearlyEqual(child->transform().localPosition(), {-95, -45, 0}));
  EXPECT_TRUE(NearlyEqual(child->transform().position(), {480 + 100 - 95, 270 - 45, 0}));
}

TEST(RectTransform, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  UiScreen ui(1);
  auto* rt = UiScreen::Rect("w", ui.canvasObject, {10, 10}, {20, 20});
  Vec3 p = rt->transform().localPosition();
  rt->transform().SetLocalPosition(p + Vec3{5, -3, 7});
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{15, 7}));
  rt->SetSizeDelta({40, 40});  // a later layout keeps the moved position and the z
  EXPECT_TRUE(NearlyEqual(rt->transform().localPosition(), {15, 7, 7}));
}

TEST(RectTransform, StretchedRectanglesFollowAScreenResize) {
  UiScreen ui(1);
  auto* rt = UiScreen::Rect("w", ui.canvasObject, {}, {});
  rt->StretchOverParent();
  ExpectRect(rt->ScreenRect(), 0, 0, 960, 540);
  ui.engine.screenWidth = 1280;
  ui.engine.screenHeight = 720;
  ExpectRect(rt->ScreenRect(), 0, 0, 1280, 720);
}

TEST(RectTransform, ScreenPointToLocalPointUsesTheScaleFactorAndThePivot) {
  UiScreen ui(2);
  auto* rt = UiScreen::Rect("w", ui.canvasObject, {10, 20}, {100, 50});
  Vec2 local;
  // Pivot at (480 + 2·10, 270 + 2·20) = (500, 310): local = (screen − pivot) / 2.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {520, 300}, nullptr, local));
  EXPECT_NEAR(local.x, 10, 1e-4f);
  EXPECT_NEAR(local.y, -5, 1e-4f);
  // A child scaled by one half counts twice as many units per pixel.
  auto* inner = UiScreen::Rect("inner", &rt->gameObject(), {}, {10, 10});
  inner->transform().SetLocalScale({0.5f, 0.5f, 1});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*inner, {520, 300}, nullptr, local));
  EXPECT_NEAR(local.x, 20, 1e-4f);
  EXPECT_NEAR(local.y, -10, 1e-4f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {599, 334}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {601, 334}));
}

TEST(RectTransform, WorldCanvasPointsAreWhereTheCameraRayMeetsTheRectangle) {
  UiScreen ui(1);
  ui.canvas->renderMode = RenderMode::WorldSpace;
  auto* root = ui.canvasObject->GetComponent<RectTransform>();
  root->SetSizeDelta({4, 4});
  ui.canvasObject->transform().SetPosition({0, 0, 10});
  Vec2 local;
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {480, 270}, nullptr, local));

  auto* camObj = GameObject::Create("cam");  // at the origin, looking along +z
  auto* cam = camObj->AddComponent<Camera>();
  ui.canvas->worldCamera = cam;
  Vec3 screen = cam->WorldToScreenPoint({1, 0.5f, 10});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {screen.x, screen.y}, nullptr, local));
  EXPECT_NEAR(local.x, 1, 1e-3f);
  EXPECT_NEAR(local.y, 0.5f, 1e-3f);
  ui.Widget("marker", ui.canvasObject, {}, {4, 4});
  auto hits = RaycastUi({screen.x, screen.y});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic->gameObject().name(), "marker");
  camObj->transform().SetPosition({0, 0, 20});  // the canvas is behind the camera now
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {480, 270}, nullptr, local));
}

}  // namespace
