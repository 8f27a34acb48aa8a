// Wine making played by the bot through the real start-up chain: a player who bought the seaside
// market up to its wine workshop hands the game to the bot, which reads the bucket's marker, takes
// the goods from the farms into the bucket, waits for the brew, carries the box to the cutting
// kitchen and serves it there; the first cycle runs under its tutorial to the next recipe, and a
// restart from the same folder plays on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "autoplay/run.h"
#include "engine/store/temp_dir.h"
#include "seaside_store.h"

namespace autoplay {
namespace {

TEST(WineE2E, TheBotBrewsTheWineCarriesItToTheCuttingKitchenAndARestartPlaysOn) {
  testing_support::TempDir dir;
  testing_store::StoreSeasideTo(dir.Path(), 2004);
  if (HasFatalFailure()) return;
  const char* env = std::getenv("LADLE_WINE_MINUTES");
  RunOptions o;
  o.minutes = env ? std::atof(env) : 15;
  o.speed = 8;
  o.seed = 5;
  o.dataDir = dir.Path().string();
  o.makeHost = testing_store::Host(dir.Path());
  RunReport first = RunAutoplay(o);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.errorsLogged, 0) << (first.firstErrors.empty() ? "" : first.firstErrors.front());
  std::printf("wine over %d game minutes: %d brews, %d boxes on the cutting kitchen, %d guests checked out, cash %d\n",
              first.final.minute, first.wineBrews, first.wineDelivered, first.final.customersCheckedOut, first.final.cash);
  EXPECT_GE(first.wineBrews, 2) << "the tutorial's brew and the next recipe's";
  EXPECT_GE(first.wineDelivered, 1);
  EXPECT_EQ(first.final.wineBrews, first.wineBrews);
  // The wine does not keep the chef from the counters.
  for (size_t i = 0; i + 5 < first.minutes.size(); i += 5)
    EXPECT_GT(first.minutes[i + 5].customersCheckedOut, first.minutes[i].customersCheckedOut)
        << "no guest served from minute " << first.minutes[i].minute;

  o.minutes = 5;
  RunReport again = RunAutoplay(o);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.errorsLogged, 0) << (again.firstErrors.empty() ? "" : again.firstErrors.front());
  EXPECT_GE(again.start.padsBought, first.start.padsBought);
  EXPECT_GE(again.wineBrews, 1) << "the stored bucket brews on";
}

}  // namespace
}  // namespace autoplay
