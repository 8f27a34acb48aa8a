#include "autoplay/tapper.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace autoplay {
namespace {

// A tap is a press held through one frame and the release at the same point; the form gets a
// moment to close before the next tap.
TEST(AutoplayTapper, PressesThenReleasesAtTheTargetThenWaits) {
  engine::Engine engine;
  engine::Input& input = engine::Input::Of(engine);
  Tapper tapper(input);
  const engine::Vec2 button{480, 90};
  tapper.Frame();
  EXPECT_FALSE(tapper.Busy());
  ASSERT_TRUE(tapper.Tap(button));
  EXPECT_TRUE(input.PointerHeld(Tapper::kFinger));
  EXPECT_EQ(input.PointerPosition(Tapper::kFinger).x, button.x);
  EXPECT_EQ(input.PointerPosition(Tapper::kFinger).y, button.y);
  EXPECT_FALSE(tapper.Tap(engine::Vec2{10, 10})) << "one tap at a time";
  tapper.Frame();
  EXPECT_TRUE(input.PointerHeld(Tapper::kFinger)) << "held through one frame";
  tapper.Frame();
  EXPECT_FALSE(input.PointerHeld(Tapper::kFinger));
  EXPECT_EQ(input.PointerPosition(Tapper::kFinger).x, button.x) << "the release comes where the press was";
  EXPECT_EQ(tapper.Taps(), 1);
  for (int i = 0; i < Tapper::kSettleFrames; ++i) {
    EXPECT_FALSE(tapper.Tap(button)) << i;
    tapper.Frame();
  }
  EXPECT_TRUE(tapper.Tap(button));
  EXPECT_TRUE(input.PointerHeld(Tapper::kFinger));
}

}  // namespace
}  // namespace autoplay
