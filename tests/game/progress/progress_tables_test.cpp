/*
 * Checks that the progress tables are looked up in their source at each call, so a table loaded
 * after the source was set is found, and that clearing the source makes rows unavailable again.
 */
#include "game/progress/progress_tables.h"

#include <gtest/gtest.h>

#include "game/data/table_test_util.h"

namespace game {
namespace {

TEST(ProgressTablesTest, TablesLoadedAfterTheSourceIsSetAreFound) {
  game::testing::Tables tables;
  SetProgressTableSource(&tables.Service());
  EXPECT_EQ(Tables().Stage(1), nullptr);
  EXPECT_TRUE(Tables().UnlockRows().empty());
  tables.Load<TBStageBase>({"1\tFoodStreet\t101\tSpawn\tstreet\t0\ticon\t200\t0\t\t\t0\t\t\t0\t0\t0"});
  ASSERT_NE(Tables().Stage(1), nullptr);
  EXPECT_EQ(Tables().Stage(1)->Reward, 200);
  SetProgressTableSource(nullptr);
  EXPECT_EQ(Tables().Stage(1), nullptr);
}

}  // namespace
}  // namespace game
