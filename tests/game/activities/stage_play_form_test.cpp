// The timing game's judging (window halves are whole per cents, both ends count) and the stage's
// bundle value.
#include <gtest/gtest.h>

#include "autoplay/error_count.h"
#include "game/activities/stage_play.h"
#include "game/activities/stage_play_form.h"

namespace game {
namespace {

TEST(StagePlayJudging, WindowsAroundTheTriggerPoint) {
  struct Case {
    float cursor, trigger, perfect, good;
    ClickStatus want;
  };
  const Case cases[] = {
      {50, 50, 15.7f, 40.2f, ClickStatus::perfect},  {43, 50, 15.7f, 40.2f, ClickStatus::perfect},
      {57, 50, 15.7f, 40.2f, ClickStatus::perfect},  {42.9f, 50, 15.7f, 40.2f, ClickStatus::good},
      {57.1f, 50, 15.7f, 40.2f, ClickStatus::good},  {30, 50, 15.7f, 40.2f, ClickStatus::good},
      {70, 50, 15.7f, 40.2f, ClickStatus::good},     {29.9f, 50, 15.7f, 40.2f, ClickStatus::fault},
      {70.1f, 50, 15.7f, 40.2f, ClickStatus::fault}, {0, 50, 15.7f, 40.2f, ClickStatus::fault},
      // Below 2 per cent the half-width is 0: only the trigger point itself hits.
      {50, 50, 1.9f, 1.9f, ClickStatus::perfect},    {50.1f, 50, 1.9f, 1.9f, ClickStatus::fault},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckClickStatus(c.cursor, c.trigger, c.perfect, c.good), c.want)
        << c.cursor << " on " << c.trigger << " (" << c.perfect << ", " << c.good << ")";
}

TEST(StagePlayPile, ABundleValueThatIsNotAWholeNumberAboveZeroIsLoggedAndReadAs50) {
  EXPECT_EQ(ParValueOf("50"), 50);
  EXPECT_EQ(ParValueOf("7"), 7);
  for (const char* bad : {"", "x", "0", "-5"}) {
    autoplay::ErrorCount errors;
    EXPECT_EQ(ParValueOf(bad), 50) << '"' << bad << '"';
    EXPECT_EQ(errors.Count(), 1) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace game
