/*
 * Checks the text form of a time in seconds and the source of the wall clock, which is the
 * engine's hook when one is set and the system clock otherwise.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"
#include "game/frame/time_utils.h"

using game::TimeUtils;

namespace {

struct FormatCase {
  float seconds;
  const char* text;
};

// The fraction is dropped and minutes never roll over into hours: 125.7 is 2 * 60 + 5, giving
// 02:05, and 7260 is 121 full minutes. Minutes are rounded down, so -30 gives minute -1 with
// remainder -30. Infinity and NaN give 00:00.
TEST(TimeUtilsTest, FormatTime) {
  const float inf = std::numeric_limits<float>::infinity();
  for (FormatCase c : {FormatCase{125.7f, "02:05"}, FormatCase{7260, "121:00"}, FormatCase{0, "00:00"},
                       FormatCase{59.99f, "00:59"}, FormatCase{60, "01:00"}, FormatCase{0.4f, "00:00"},
                       FormatCase{599999, "9999:59"},
                       // Negative times keep the sign on both parts (the remainder follows the time).
                       FormatCase{-30, "-01:-30"}, FormatCase{-60, "-01:00"},
                       FormatCase{inf, "00:00"}, FormatCase{std::numeric_limits<float>::quiet_NaN(), "00:00"}})
    EXPECT_EQ(TimeUtils::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilsTest, WallClockComesFromTheEngine) {
  engine::Engine engine;
  engine.utcSeconds = [] { return int64_t{1'800'000'000}; };
  EXPECT_EQ(TimeUtils::UtcNowSeconds(), 1'800'000'000);
  engine.utcSeconds = nullptr;
  EXPECT_GT(TimeUtils::UtcNowSeconds(), 1'600'000'000) << "falls back to the system clock";
}

}  // namespace
