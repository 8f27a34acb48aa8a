#include "autoplay/tapper.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace autoplay {
namespace {

// A tap is a press in one frame and the release at the same point in the next; the form gets a
// moment to close before the next tap.
TEST(AutoplayTapper, PressesThenReleasesAtTheTargetThenWaits) {
  engine::Engine engine;
  engine::Input& input = engine::Input::Of(engine);
  Tapper tapper;
  const engine::Vec2 button{480, 90};
  EXPECT_FALSE(tapper.Frame(std::nullopt, input));
  EXPECT_TRUE(tapper.Frame(button, input));
  EXPECT_TRUE(input.PointerHeld(0));
  EXPECT_EQ(input.PointerPosition(0).x, button.x);
  EXPECT_EQ(input.PointerPosition(0).y, button.y);
  EXPECT_TRUE(tapper.Busy());
  EXPECT_TRUE(tapper.Frame(engine::Vec2{10, 10}, input)) << "the release comes where the press was";
  EXPECT_FALSE(input.PointerHeld(0));
  EXPECT_EQ(input.PointerPosition(0).x, button.x);
  EXPECT_EQ(tapper.Taps(), 1);
  for (int i = 0; i < Tapper::kSettleFrames; ++i) EXPECT_FALSE(tapper.Frame(button, input)) << i;
  EXPECT_TRUE(tapper.Frame(button, input));
  EXPECT_TRUE(input.PointerHeld(0));
}

}  // namespace
}  // namespace autoplay
