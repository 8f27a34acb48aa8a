/*
 * Checks the list of widgets the desktop draws: which ones get in, in what order, and with what
 * corners, colour and pixel scale. The scene tests build canvases on a UiScreen, call
 * GatherWidgets once everything is in place, and read the items back by index. Position in the
 * list is the drawing order, back to front. The last test needs no scene and compares placeholder
 * colours alone.
 */
#include <gtest/gtest.h>

#include "desktop/widget_scene.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

// An item without an image is taken to be a text, so one with neither would dereference null here.
std::vector<std::string> Names(const std::vector<desktop::WidgetItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.image ? i.image->gameObject().name() : i.text->gameObject().name());
  return out;
}

TEST(WidgetSceneTest, DrawsBySortingOrderThenHierarchyAndSkipsHiddenWidgets) {
  UiScreen ui;
  ui.Widget("Back", ui.canvasObject, {0, 0}, {100, 100});
  ui.Widget<Text>("Label", ui.canvasObject, {0, 0}, {100, 100})->text = "hi";
  ui.Widget("Hidden", ui.canvasObject, {0, 0}, {10, 10})->gameObject().SetActive(false);
  ui.Widget("Off", ui.canvasObject, {0, 0}, {10, 10})->SetEnabled(false);
  // A second canvas, earlier in the hierarchy than nothing, but sorted on top.
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  ui.Widget("Popup", top, {0, 0}, {50, 50});
  // Created last but sorted at -1, so creation order alone cannot put Backdrop first.
  GameObject* low = GameObject::Create("Low");
  low->AddComponent<RectTransform>();
  low->AddComponent<Canvas>()->sortingOrder = -1;
  ui.Widget("Backdrop", low, {0, 0}, {50, 50});

  auto items = desktop::GatherWidgets(ui.engine, nullptr);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"Backdrop", "Back", "Label", "Popup"}));
  // Screen canvases: world space is screen pixels. The centred 100 x 100 box spans 430..530 x 220..320.
  EXPECT_EQ(items[1].corners[0], (Vec2{430, 220}));
  EXPECT_EQ(items[1].corners[2], (Vec2{530, 320}));
  EXPECT_FLOAT_EQ(items[1].pixelsPerUnit, 1);
}

TEST(WidgetSceneTest, CanvasGroupsFadeTheirWidgetsAndScaleFactorsScaleText) {
  UiScreen ui(2);
  GameObject* panel = &ui.Rect("Panel", ui.canvasObject, {0, 0}, {200, 200})->gameObject();
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = ui.Widget("Icon", panel, {0, 0}, {20, 20});
  // The widget's own alpha multiplies with the group's: 0.8 * 0.5 = 0.4.
  img->color = {1, 1, 1, 0.8f};
  auto items = desktop::GatherWidgets(ui.engine, nullptr);
  // Panel is a bare rect with nothing to draw, so the icon is the only item; stopping here on a
  // mismatch keeps items[0] valid.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(items[0].pixelsPerUnit, 2);
}

TEST(WidgetSceneTest, WorldCanvasesAreProjectedThroughTheCameraAndDrawnFirst) {
  UiScreen ui;
  GameObject* camObj = GameObject::Create("Cam");
  Camera* cam = camObj->AddComponent<Camera>();
  auto world = [&](const char* name, Vec3 pos) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    g->AddComponent<RectTransform>()->SetSizeDelta({1, 1});
    g->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    return ui.Widget((std::string(name) + "Label").c_str(), g, {0, 0}, {1, 1});
  };
  // Near is created before Far, so the expected order can only come from distance. Behind lies at
  // negative z, behind the unrotated camera, and must drop out.
  world("Near", {0, 0, 2});
  world("Far", {0, 0, 10});
  world("Behind", {0, 0, -5});
  ui.Widget("Screen", ui.canvasObject, {0, 0}, {10, 10});
  auto items = desktop::GatherWidgets(ui.engine, cam);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"FarLabel", "NearLabel", "Screen"}));
  ASSERT_TRUE(items[1].world);
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 2});
  // Corners 0 and 2 are opposite, so their average is the middle of the projected box, compared
  // within half a pixel.
  EXPECT_NEAR((items[1].corners[0].x + items[1].corners[2].x) / 2, centre.x, 0.5f);
  EXPECT_GT(items[1].pixelsPerUnit, items[0].pixelsPerUnit) << "nearer is bigger";
  EXPECT_EQ(Names(desktop::GatherWidgets(ui.engine, nullptr)), (std::vector<std::string>{"Screen"}))
      << "no camera: world canvases are not drawn";
}

TEST(WidgetSceneTest, PlaceholderColoursAreStablePerSpriteName) {
  // Equal names must give equal colours; the next line checks that one pair of names differs, not
  // that collisions are impossible.
  EXPECT_EQ(desktop::SpritePlaceholderColor("UIMain/coin"), desktop::SpritePlaceholderColor("UIMain/coin"));
  EXPECT_FALSE(desktop::SpritePlaceholderColor("UIMain/coin") == desktop::SpritePlaceholderColor("UIMain/gem"));
}

}  // namespace
