/*
 * Checks the jump to a given unlock id, which rebuilds a scene's progress as if its pads had been
 * bought up to that id. Each test starts from a restarted profile on disk, loads the scene's
 * locking data, calls GMUnlockById and compares the unlocked list, the hired staff, the tutorial
 * state and the tips shown.
 */
#include "game/world/gm_unlock.h"

#include <gtest/gtest.h>

#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

class GMUnlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The restart comes before the two loads so that the modules read the fresh profile.
    ASSERT_TRUE(disk.Restart().ok);
    NpcModule::Instance().Load(1);
    BuildingModule::Instance().Load(1);
  }
  ProfileOnDisk disk;
  std::vector<std::string> tips;
  std::function<void(const std::string&)> tip = [this](const std::string& t) { tips.push_back(t); };
};

TEST_F(GMUnlockTest, RebuildsUpToTheIdHiringEveryStaffIdOfARow) {
  LockingData d = LockingData::Load(1);
  ASSERT_TRUE(GMUnlockById(d, 1, 107, tip));
  // The target id itself is included in the rebuilt list.
  EXPECT_EQ(d.UnlockedList, (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(NpcModule::Instance().GetNpcList(), (std::vector<int>{5001, 5002, 5003}));
  EXPECT_FALSE(Global::Instance().IsInGuideStape());
  EXPECT_TRUE(Global::Instance().GetBoolCache("1_SceneSwitch", false)) << "106 opens scene 2";
  EXPECT_TRUE(tips.empty());
  // A second load reads the profile again, which shows that the jump was stored and not just made
  // in d.
  LockingData stored = LockingData::Load(1);
  EXPECT_EQ(stored.UnlockedList, d.UnlockedList);
}

TEST_F(GMUnlockTest, InvalidIdShowsTipAndChangesNothing) {
  LockingData d = LockingData::Load(1);
  d.AddUnlock(101);
  // Each refused id gives one tip, hence two equal tips below, and the pad bought beforehand
  // stays.
  for (int id : {150, 999}) EXPECT_FALSE(GMUnlockById(d, 1, id, tip));
  EXPECT_EQ(tips, (std::vector<std::string>{"请输入有效解锁点", "请输入有效解锁点"}));
  EXPECT_EQ(d.UnlockedList, std::vector<int>{101});
}

TEST_F(GMUnlockTest, IdBelowTheFirstPadEmptiesAndFinishesTheTutorial) {
  LockingData d = LockingData::Load(2);
  d.AddUnlock(201);
  ASSERT_TRUE(GMUnlockById(d, 2, 108, tip));  // a valid row of another scene, below 201
  // No pad of scene 2 has an id up to 108, so the rebuild starts over and adds nothing, and 201 is
  // lost.
  EXPECT_TRUE(d.UnlockedList.empty());
  EXPECT_TRUE(d.CurrentLockList.empty());
  EXPECT_FALSE(Global::Instance().IsInGuideStape());
}

}  // namespace
}  // namespace game
