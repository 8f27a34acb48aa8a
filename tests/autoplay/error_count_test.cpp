/*
 * Checks that logged errors are counted in total and grouped by message, in order of first
 * appearance.
 */
#include <gtest/gtest.h>

#include "autoplay/error_count.h"
#include "engine/log.h"

namespace autoplay {
namespace {

TEST(ErrorCount, KindsNameTheFirstThreeDistinctMessagesWithTheirCounts) {
  ErrorCount errors;
  for (int i = 0; i < 5; ++i) LOG_ERROR("Animator on 'Chef': unknown state 'Shake'");
  LOG_INFO("not an error");
  LOG_ERROR("no exit point");
  // Repeats after another message still join the first kind: 5 + 2 = 7.
  for (int i = 0; i < 2; ++i) LOG_ERROR("Animator on 'Chef': unknown state 'Shake'");
  LOG_ERROR("third");
  LOG_ERROR("fourth, not named");
  // 5 + 1 + 2 + 1 + 1: the info line is left out, the unnamed fourth message is not.
  EXPECT_EQ(errors.Count(), 10);
  const std::vector<ErrorCount::Kind> kinds = errors.Kinds();
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].message, "Animator on 'Chef': unknown state 'Shake'");
  EXPECT_EQ(kinds[0].count, 7);
  EXPECT_EQ(kinds[1].message, "no exit point");
  EXPECT_EQ(kinds[2].message, "third");
  EXPECT_EQ(kinds[2].count, 1);
}

}  // namespace
}  // namespace autoplay
