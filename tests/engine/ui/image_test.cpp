/*
 * Checks the outline an Image produces for its fill settings. Each table row sets the fill fields
 * on a bare Image and compares FillPolygon with corners in unit coordinates, from (0, 0) at the
 * bottom left to (1, 1) at the top right. A separate test covers unfilled images and sizing from
 * the sprite.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  // Corners in the exact order expected: the same shape started from another corner would fail.
  std::vector<Vec2> polygon;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPart) {
  const auto& c = GetParam();
  Image img;
  img.type = ImageType::Filled;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillClockwise = c.clockwise;
  img.fillAmount = c.amount;
  auto poly = img.FillPolygon();
  // Must stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(poly.size(), c.polygon.size());
  for (size_t i = 0; i < poly.size(); ++i) {
    EXPECT_NEAR(poly[i].x, c.polygon[i].x, 1e-4f) << i;
    EXPECT_NEAR(poly[i].y, c.polygon[i].y, 1e-4f) << i;
  }
}

// Radial amounts are a share of the sweep. 0.125 of 360 degrees is 45 degrees, which takes the
// edge from the bottom middle to a corner, and 0.5 of 90 degrees is also 45, ending at (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(
        FillCase{"horizontal_left", FillMethod::Horizontal, 0, true, 0.3f, {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}},
        FillCase{"horizontal_right", FillMethod::Horizontal, 1, true, 0.3f, {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}},
        FillCase{"vertical_bottom", FillMethod::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
        FillCase{"empty", FillMethod::Horizontal, 0, true, 0, {}},
        // A quarter clockwise from the top: the top-right quadrant.
        FillCase{"radial_top_cw", FillMethod::Radial360, 2, true, 0.25f, {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}}},
        // An eighth counter-clockwise from the bottom: centre, bottom middle, bottom right corner.
        FillCase{"radial_bottom_ccw", FillMethod::Radial360, 0, false, 0.125f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}}},
        FillCase{"radial_full", FillMethod::Radial360, 0, true, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        // Half of a corner sweep from the bottom-left corner: the lower-right triangle.
        FillCase{"radial90_ccw", FillMethod::Radial90, 0, false, 0.5f, {{0, 0}, {1, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Image, UnfilledImagesDrawWholeAndNativeSizeUsesTheSpriteSize) {
  UiScreen ui;
  auto* img = ui.Widget("img", ui.canvasObject, {}, {10, 10});
  EXPECT_EQ(img->FillPolygon().size(), 4u);
  img->SetNativeSize();  // no known size: unchanged
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{10, 10}));
  // The size given with the path is what SetNativeSize then copies to the size delta.
  img->SetSprite("Assets/GameAssets/UI/icon.png", {64, 32});
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{64, 32}));
}

}  // namespace
