/*
 * Checks how building levels and staff are loaded for a scene, changed, stored as text and read
 * back after a restart. Both modules are singletons that hold one scene at a time, so a test loads
 * a scene before it reads or writes levels. Each scene has its own key in the store, and the exact
 * text is compared because saved games depend on it. SetUp restarts once so that every test begins
 * with a loaded profile.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/progress/building_module.h"
#include "game/progress/npc_module.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

class LevelModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk.store().SetInt("Pelmora.GuideStape", 10);
    disk.store().Save();
    ASSERT_TRUE(disk.Restart().ok);
  }
  BuildingModule& buildings() { return BuildingModule::Instance(); }
  NpcModule& staff() { return NpcModule::Instance(); }
  std::string Stored(const std::string& key) { return disk.store().GetString(key, ""); }
  ProfileOnDisk disk;
};

TEST_F(LevelModulesTest, StoredTextsKeepMemberOrderAndDecimalKeys) {
  buildings().Load(1);
  buildings().SetBuildLv(12, 2);
  // Only 12 was raised, yet 13 is stored too: loading puts the scene's buildings at level 1, and a
  // save writes all of them.
  EXPECT_EQ(Stored("1_BuildingData"), "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":2,\"13\":1}}");
  staff().Load(1);
  staff().AddNewNpc(5001);
  staff().NpcLevelUpTo(4, 3);
  EXPECT_EQ(Stored("NpcData1"), "{\"stageID\":1,\"NpcList\":[5001],\"NpcLevelDic\":{\"1\":1,\"4\":3}}");
}

TEST_F(LevelModulesTest, IndexedBuildingsStartAtLevelOne) {
  buildings().Load(1);
  EXPECT_EQ(buildings().GetBuildingLv(12), 1);
  ASSERT_NE(buildings().GetBuildBaseData(12, 1), nullptr);
  EXPECT_EQ(buildings().GetBuildBaseData(12, 1)->Id, 1);
  EXPECT_EQ(buildings().GetBuildBaseData(12, 3)->Id, 3);
  EXPECT_EQ(buildings().GetBuildBaseData(12, 4), nullptr);
  // An unknown building reads as -1 while an unknown staff id reads as 0, so callers cannot share
  // one test for a missing id.
  EXPECT_EQ(buildings().GetBuildingLv(99), -1);
  EXPECT_EQ(buildings().GetBuildingLv(21), -1);  // another scene's building
  EXPECT_EQ(buildings().GetBuildBaseData(99, 1), nullptr);
  EXPECT_FALSE(disk.store().HasKey("1_BuildingData"));  // not saved by loading

  staff().Load(1);
  EXPECT_EQ(staff().GetNpcLv(4), 1);
  EXPECT_EQ(staff().GetNpcLv(9), 0);
  EXPECT_EQ(staff().GetNpcData(4, 2)->Id, 5);
  EXPECT_EQ(staff().GetNpcData(9, 1), nullptr);
  EXPECT_TRUE(staff().GetNpcList().empty());
}

TEST_F(LevelModulesTest, WritesOfIdsWithoutLevels) {
  buildings().Load(1);
  // Counted after the load, so the comparison covers only the write that follows.
  const int commits = disk.store().CommitCount();
  buildings().SetBuildLv(99, -1);
  EXPECT_EQ(disk.store().CommitCount(), commits);
  EXPECT_FALSE(disk.store().HasKey("1_BuildingData"));
  EXPECT_EQ(buildings().GetBuildingLv(99), -1);

  staff().Load(1);
  staff().NpcLevelUpTo(99, -1);  // still saves the unchanged record
  EXPECT_EQ(staff().GetNpcLv(99), 0);
  EXPECT_EQ(Stored("NpcData1"), "{\"stageID\":1,\"NpcList\":[],\"NpcLevelDic\":{\"1\":1,\"4\":1}}");
}

TEST_F(LevelModulesTest, HiringTwiceStoresOnce) {
  staff().Load(1);
  staff().AddNewNpc(5001);
  staff().AddNewNpc(5001);
  EXPECT_EQ(staff().GetNpcList(), std::vector<int>{5001});
  EXPECT_EQ(Stored("NpcData1"), "{\"stageID\":1,\"NpcList\":[5001],\"NpcLevelDic\":{\"1\":1,\"4\":1}}");
}

TEST_F(LevelModulesTest, ShutAndLoadGiveBackWhatWasSaved) {
  buildings().Load(1);
  staff().Load(1);
  buildings().SetBuildLv(13, -1);
  buildings().SetBuildLv(13, -1);
  staff().AddNewNpc(5002);
  // For staff, -1 means one level up from the present one: 1 becomes 2, which is read back after
  // the restart.
  staff().NpcLevelUpTo(1, -1);
  buildings().ResetBuildLv();  // not saved
  staff().Shut();
  buildings().Shut();
  // Shut empties the building levels, so even a known id reads as missing until the next load.
  EXPECT_EQ(buildings().GetBuildingLv(13), -1);
  EXPECT_EQ(staff().GetNpcList(), std::vector<int>{5002});  // stays until the next load

  ASSERT_TRUE(disk.Restart().ok);
  staff().Load(1);
  buildings().Load(1);
  EXPECT_EQ(buildings().GetBuildingLv(13), 1);  // the reset reached the disk with Shut
  EXPECT_EQ(staff().GetNpcLv(1), 2);
  EXPECT_EQ(staff().GetNpcList(), std::vector<int>{5002});
  // Loading another scene replaces the staff list instead of adding to it.
  staff().Load(2);
  EXPECT_TRUE(staff().GetNpcList().empty());
}

TEST_F(LevelModulesTest, UnreadableRecordsAreBackedUpAndStartAtLevelOne) {
  // Two kinds of damage: the first text is valid JSON with a word where a level belongs, the
  // second is cut short. Either way the module falls back to the levels of a new scene.
  disk.profile().SetStringCache("1_BuildingData", "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":\"high\"}}");
  disk.profile().SetStringCache("NpcData1", "{\"NpcList\":[5001,");
  engine::LogCapture log;
  buildings().Load(1);
  staff().Load(1);
  EXPECT_EQ(buildings().GetBuildingLv(12), 1);
  EXPECT_EQ(staff().GetNpcLv(4), 1);
  EXPECT_TRUE(staff().GetNpcList().empty());
  EXPECT_EQ(Stored("1_BuildingData.bak"), "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":\"high\"}}");
  EXPECT_EQ(Stored("NpcData1.bak"), "{\"NpcList\":[5001,");
  EXPECT_TRUE(log.Contains("1_BuildingData"));
}

}  // namespace
}  // namespace game
