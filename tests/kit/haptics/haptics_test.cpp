/*
 * Plays pulses through an engine's haptics object and checks what it records, what it tells its
 * listener and which types it refuses.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "kit/haptics/haptics.h"

namespace {

TEST(Haptics, RecordsTypedAndPlainPulses) {
  engine::Engine engine;
  auto& h = kit::Haptics::Of(engine);
  int heard = 0;
  h.onPulse = [&](const kit::HapticPulse&) { ++heard; };
  // Moves the clock on first, so the time stored with a pulse is a recognisable 0.25 and not the
  // starting value.
  engine.Frame(0.25);
  for (int type = 0; type < kit::kHapticTypeCount; ++type) EXPECT_TRUE(h.Play(type));
  h.Vibrate();
  ASSERT_EQ(h.pulses().size(), 10u);  // 0..8 and the plain one; 9 ("none") plays nothing
  EXPECT_EQ(h.pulses()[7].type, 7);
  EXPECT_EQ(h.pulses().back().type, kit::kPlainVibration);
  EXPECT_DOUBLE_EQ(h.pulses()[0].realTime, 0.25);
  EXPECT_EQ(heard, 10);
  h.Clear();
  EXPECT_TRUE(h.pulses().empty());
}

TEST(Haptics, UnknownTypesAreLoggedAndIgnored) {
  engine::Engine engine;
  engine::LogCapture logs;
  auto& h = kit::Haptics::Of(engine);
  // One value above the range and one below it; both are refused and logged, hence the count of 2.
  EXPECT_FALSE(h.Play(10));
  EXPECT_FALSE(h.Play(-1));
  EXPECT_TRUE(h.pulses().empty());
  EXPECT_EQ(logs.Count("unknown vibration type"), 2u);
}

}  // namespace
