/*
 * Checks which graphics a screen point hits and in what order, topmost first. The tests build
 * small hierarchies, mostly around the screen centre, and query them through RaycastUi directly or
 * through TopName. They cover the order among siblings, parents and canvases, the settings that
 * take a graphic out of the result, and the effect of scale on the hit area. No frames are run, so
 * each query must reflect the hierarchy as it stands at that moment.
 */
#include <gtest/gtest.h>

#include "engine/ui/raycast.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

// Gives an empty string when nothing is hit, so a miss can be compared like any other result.
std::string TopName(Vec2 p) {
  auto hits = RaycastUi(p);
  return hits.empty() ? "" : hits.front().graphic->gameObject().name();
}

constexpr Vec2 kCentre{480, 270};

TEST(UiRaycast, LaterSiblingIsOnTopWithinACanvas) {
  UiScreen ui;
  ui.Widget("back", ui.canvasObject, {}, {100, 100});
  ui.Widget("front", ui.canvasObject, {}, {100, 100});
  auto hits = RaycastUi(kCentre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic->gameObject().name(), "front");
  EXPECT_EQ(hits[1].graphic->gameObject().name(), "back");
  EXPECT_EQ(TopName({700, 270}), "");  // outside both
}

TEST(UiRaycast, ChildrenAreAboveTheirParent) {
  UiScreen ui;
  auto* panel = ui.Widget("panel", ui.canvasObject, {}, {300, 300});
  ui.Widget("icon", &panel->gameObject(), {}, {50, 50});
  EXPECT_EQ(TopName(kCentre), "icon");
  // 100 px right of the centre lies outside the icon, which reaches 25 px, but inside the panel,
  // which reaches 150 px.
  EXPECT_EQ(TopName({480 + 100, 270}), "panel");
}

struct SortCase {
  const char* what;
  bool overrideSorting;
  int nestedOrder;
  const char* expectedTop;
};

class NestedCanvasSorting : public ::testing::TestWithParam<SortCase> {};

// The nested canvas comes first in the hierarchy; its sorting order decides only with override.
TEST_P(NestedCanvasSorting, OrdersByCanvasSortingOrderThenHierarchy) {
  const auto& c = GetParam();
  UiScreen ui;
  auto* nested = UiScreen::Rect("nested", ui.canvasObject, {}, {200, 200});
  auto* nc = nested->gameObject().AddComponent<Canvas>();
  // Without a raycaster of its own the nested canvas would take no hits, and "later" would win in
  // every row.
  nested->gameObject().AddComponent<GraphicRaycaster>();
  nc->overrideSorting = c.overrideSorting;
  nc->sortingOrder = c.nestedOrder;
  // Both images cover the centre, so only the sorting can decide between them.
  ui.Widget("inNested", &nested->gameObject(), {}, {50, 50});
  ui.Widget("later", ui.canvasObject, {}, {50, 50});
  EXPECT_EQ(TopName(kCentre), c.expectedTop);
}

// Order 10 counts only with the override. At an equal order of 0 the hierarchy decides, and
// "later" is on top because it comes after the nested canvas.
INSTANTIATE_TEST_SUITE_P(Cases, NestedCanvasSorting,
                         ::testing::Values(SortCase{"no override", false, 10, "later"},
                                           SortCase{"override above", true, 10, "inNested"},
                                           SortCase{"override equal", true, 0, "later"},
                                           SortCase{"override below", true, -1, "later"}));

TEST(UiRaycast, RootCanvasesOrderBySortingOrder) {
  UiScreen ui;
  ui.canvas->sortingOrder = 5;
  ui.Widget("first", ui.canvasObject, {}, {50, 50});
  auto* second = GameObject::Create("Canvas2");
  second->AddComponent<RectTransform>();
  second->AddComponent<Canvas>()->sortingOrder = 1;
  second->AddComponent<GraphicRaycaster>();
  ui.Widget("second", second, {}, {50, 50});
  EXPECT_EQ(TopName(kCentre), "first");
  // The canvases now compare as 0 against 1 where it was 5 against 1, so the top one changes at
  // the very next query.
  ui.canvas->sortingOrder = 0;
  EXPECT_EQ(TopName(kCentre), "second");
}

TEST(UiRaycast, SkipsWhatCannotTakeHits) {
  struct Case {
    const char* what;
    // Takes the parent as well, because the group case acts above the graphic and not on it.
    void (*breakIt)(GameObject& front, GameObject& holder);
  };
  const Case cases[] = {
      {"raycastTarget off", [](GameObject& f, GameObject&) { f.GetComponent<Image>()->raycastTarget = false; }},
      {"graphic disabled", [](GameObject& f, GameObject&) { f.GetComponent<Image>()->SetEnabled(false); }},
      {"object inactive", [](GameObject& f, GameObject&) { f.SetActive(false); }},
      {"group above blocks no raycasts",
       [](GameObject&, GameObject& h) { h.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"nested canvas without raycaster", [](GameObject& f, GameObject&) { f.AddComponent<Canvas>(); }},
      {"nested canvas disabled", [](GameObject& f, GameObject&) {
         // A raycaster is added too, so that the disabled canvas is the only reason left for the
         // miss.
         f.AddComponent<Canvas>()->SetEnabled(false);
         f.AddComponent<GraphicRaycaster>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiScreen ui;
    ui.Widget("back", ui.canvasObject, {}, {100, 100});
    auto* holder = UiScreen::Rect("holder", ui.canvasObject, {}, {100, 100});
    auto* front = ui.Widget("front", &holder->gameObject(), {}, {100, 100});
    // Shows that the front image is hit before the change, so the later result can only come from
    // the change itself.
    ASSERT_EQ(TopName(kCentre), "front");
    c.breakIt(front->gameObject(), holder->gameObject());
    EXPECT_EQ(TopName(kCentre), "back");
  }
}

TEST(UiRaycast, CanvasGroupBlockingStopsAtAGroupThatIgnoresItsParents) {
  UiScreen ui;
  auto* outer = UiScreen::Rect("outer", ui.canvasObject, {}, {100, 100});
  outer->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  auto* inner = UiScreen::Rect("inner", &outer->gameObject(), {}, {100, 100});
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  ui.Widget("img", &inner->gameObject(), {}, {100, 100});
  // The inner group leaves its own flag at the default, yet the outer group still blocks the image
  // through it.
  EXPECT_EQ(TopName(kCentre), "");
  // Cuts the link to the outer group, so only the inner group's own flag counts.
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(TopName(kCentre), "img");
}

TEST(UiRaycast, FollowsScaleAndScaleFactor) {
  UiScreen ui(2);
  auto* img = ui.Widget("img", ui.canvasObject, {50, 0}, {20, 20});  // 40 px square at x 580
  // The square reaches 20 px to each side of x 580, so its right edge is at 600, between the two
  // points.
  EXPECT_EQ(TopName({599, 270}), "img");
  EXPECT_EQ(TopName({601, 270}), "");
  img->transform().SetLocalScale({2, 2, 1});  // 80 px square now
  // Scaling works around the pivot in the middle, so the right edge moves to 580 + 40 = 620.
  EXPECT_EQ(TopName({619, 270}), "img");
}

}  // namespace
