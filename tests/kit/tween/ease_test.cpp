/*
 * Samples the easing curves by number and checks their end points, their clamping outside 0..1,
 * some worked values and one overshoot.
 */
#include <gtest/gtest.h>

#include "kit/tween/ease.h"

using kit::Ease;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by its integer values, so a curve is covered only if it lies between Linear and
  // InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(kit::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f);
    EXPECT_NEAR(kit::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f);
    EXPECT_NEAR(kit::Evaluate(static_cast<Ease>(e), -0.5f), 0, 1e-5f);  // clamped input
    EXPECT_NEAR(kit::Evaluate(static_cast<Ease>(e), 1.5f), 1, 1e-5f);
  }
}

TEST(Ease, KnownMidpoints) {
  struct Case { Ease ease; float t, expected; };
  // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125 and at 0.75 mirrors it to 0.875;
  // InExpo at 0.5 is 2 to the power -5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutCirc, 0.5f, 0.86603f},
  };
  for (const Case& c : cases) EXPECT_NEAR(kit::Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
  EXPECT_EQ(kit::kDefaultEase, Ease::OutQuad);
  EXPECT_GT(kit::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

}  // namespace
