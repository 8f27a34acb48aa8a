/*
 * Checks the progress record of a scene: which unlocks are bought, which pads are on offer and how
 * much has been paid into each. Load builds the record from the store or starts a new one, the
 * tests change it in memory, and Save or PayStep writes it back as text. Commit counts show that
 * changes belonging together reach the disk together. Damaged texts and an emptied record are
 * tried as well, since neither may cost the player stored progress.
 */
#include "game/progress/locking_data.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "game/progress/building_module.h"
#include "game/progress/guide_manager.h"
#include "game/progress/npc_module.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

class LockingDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk.store().SetInt("Pelmora.GuideStape", 10);
    disk.store().Save();
    ASSERT_TRUE(disk.Restart().ok);
  }
  // The scene number is part of the key, so each scene's progress is stored by itself.
  std::string Stored(int scene) { return disk.store().GetString("LockingData" + std::to_string(scene), ""); }
  ProfileOnDisk disk;
};

TEST_F(LockingDataTest, StoredTextKeepsMemberOrderAndDecimalKeys) {
  const std::string example =
      "{\"UnlockedList\":[101,102],\"CurrentLockList\":{\"103\":250},\"BuildUpgradeList\":[],"
      "\"UnlockBuildingList\":[12],\"stageID\":1}";
  std::optional<engine::json::Json> parsed = engine::json::Parse(example, "example");
  ASSERT_TRUE(parsed);
  std::optional<LockingData> read = LockingData::FromJson(*parsed);
  ASSERT_TRUE(read);
  // Read and written again, the text must come back character for character, including the order
  // of the members and the ids written as decimal keys.
  EXPECT_EQ(engine::json::Dump(read->ToJson()), example);

  LockingData fresh(1);
  fresh.AddUnlock(101);
  fresh.RemoveCurrentLock(101);
  fresh.AddCurrentLock(102);
  fresh.CurrentLockChangeValue(102, 40);
  fresh.AddCurrentLock(150);
  fresh.Save();
  // Building 12 was never added by hand; it follows from unlocking 101. Pad 102 shows the 40 paid
  // into it and pad 150 starts at 0.
  EXPECT_EQ(Stored(1),
            "{\"UnlockedList\":[101],\"CurrentLockList\":{\"102\":40,\"150\":0},\"BuildUpgradeList\":[],"
            "\"UnlockBuildingList\":[12],\"stageID\":1}");
}

TEST_F(LockingDataTest, NewSceneOffersItsFirstPadAndStoresNothing) {
  LockingData d = LockingData::Load(2);
  EXPECT_EQ(d.stageID, 2);
  EXPECT_TRUE(d.UnlockedList.empty());
  ASSERT_EQ(d.CurrentLockList.size(), 1u);
  // The pads are kept as a list of pairs with the id as text, which is what preserves their order
  // in the store.
  EXPECT_EQ(d.CurrentLockList[0], (std::pair<std::string, int>{"201", 0}));
  EXPECT_EQ(d.GetLastLock(), 0);
  EXPECT_EQ(d.GetLastUnlockBase(), nullptr);
  EXPECT_FALSE(disk.store().HasKey("LockingData2"));
}

TEST_F(LockingDataTest, UnlockedBuildingsComeFromTheTableNotFromTheStoredList) {
  disk.profile().SetStringCache(
      "LockingData1", "{\"UnlockedList\":[101,150,102],\"CurrentLockList\":{\"103\":7},\"UnlockBuildingList\":[99]}");
  LockingData d = LockingData::Load(1);
  // The stored 99 is ignored, and the three bought rows yield 12, 13 and 14 through the table.
  EXPECT_EQ(d.GetBuildings(), (std::vector<int>{12, 13, 14}));
  // The last unlock is the last one bought, 102, and not the highest id, 150.
  EXPECT_EQ(d.GetLastLock(), 102);
  ASSERT_NE(d.GetLastUnlockBase(), nullptr);
  EXPECT_EQ(d.GetLastUnlockBase()->Id, 102);
  EXPECT_EQ(d.PaidInto(103), 7);
  // A pad that is not on offer gives an empty optional, which differs from an offered pad with 0
  // paid.
  EXPECT_FALSE(d.PaidInto(104));
  // The stored text has no stageID, and the record still belongs to the scene it was loaded for.
  EXPECT_EQ(d.stageID, 1);

  // Adding a bought row or a building already unlocked changes nothing.
  d.AddUnlock(102);
  d.AddUnlock(106);
  EXPECT_EQ(d.UnlockedList, (std::vector<int>{101, 150, 102, 106}));
  EXPECT_EQ(d.GetBuildings(), (std::vector<int>{12, 13, 14, 15}));
}

TEST_F(LockingDataTest, CountsOfThisAndOtherScenes) {
  LockingData d = LockingData::Load(1);
  d.AddUnlock(101);
  // The unlock was not saved, so the count for the record's own scene comes from memory. The
  // counts for scene 2 follow what is stored under that scene's key.
  EXPECT_EQ(d.GetUnlockCount(1), 1);
  EXPECT_EQ(d.GetUnlockCount(2), 0);  // never entered
  disk.profile().SetStringCache("LockingData2", "{\"UnlockedList\":[201,202]}");
  EXPECT_EQ(d.GetUnlockCount(2), 2);
  EXPECT_EQ(LockingData::GetAllUnlockCount(1), 8);
  EXPECT_EQ(LockingData::GetAllUnlockCount(2), 2);
  // Row 150 can stand in the list of bought unlocks, as in the test above, and still does not
  // count as valid.
  EXPECT_FALSE(LockingData::IsValid(150));
  EXPECT_FALSE(LockingData::IsValid(999));
  EXPECT_TRUE(LockingData::IsValid(103));
}

TEST_F(LockingDataTest, PadOfferedTwiceIsLoggedAndKept) {
  LockingData d = LockingData::Load(1);
  d.CurrentLockChangeValue(101, 30);
  engine::LogCapture log;
  d.AddCurrentLock(101);
  EXPECT_TRUE(log.Contains("key: 101 is already in dic"));
  // Offering the pad again must not set its payment back to 0, or the 30 already paid would be
  // lost.
  EXPECT_EQ(d.PaidInto(101), 30);
  EXPECT_EQ(d.CurrentLockList.size(), 1u);
}

TEST_F(LockingDataTest, UnreadableRecordIsBackedUpAndTheSceneStartsAfresh) {
  const char* bad[] = {
      "{\"UnlockedList\":[101,",              // cut short
      "[101,102]",                            // not an object
      "{\"UnlockedList\":\"101\"}",           // member of the wrong shape
      "{\"CurrentLockList\":{\"103\":\"x\"}}",  // paid amount not a number
      "{\"CurrentLockList\":[103]}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Removes the backup of the round before, so each text has to produce its own.
    disk.store().DeleteKey("LockingData1.bak");
    disk.profile().SetStringCache("LockingData1", text);
    engine::LogCapture log;
    LockingData d = LockingData::Load(1);
    EXPECT_TRUE(d.UnlockedList.empty());
    // A payment of 0, and not an empty optional, shows that the scene offers its first pad again.
    EXPECT_EQ(d.PaidInto(101), 0);
    EXPECT_EQ(disk.store().GetString("LockingData1.bak", ""), text);
    EXPECT_FALSE(log.Lines().empty());
    // The bad text stays where it was until the scene's next save replaces it.
    EXPECT_EQ(Stored(1), text);
  }
}

TEST_F(LockingDataTest, PayingStepStoresCashAndPaymentInOneCommit) {
  disk.profile().AddCash(500, CostType::CT_CASHIER);
  LockingData d = LockingData::Load(1);
  disk.world.Frame();
  // The income above raised events and host records of its own. They are delivered and cleared
  // first, so that only the two steps are counted.
  disk.ClearRecords();
  const int commits = disk.store().CommitCount();
  d.PayStep(101, 5, CostType::CT_UNLOCKBUILDING);
  d.PayStep(101, 5, CostType::CT_UNLOCKBUILDING);
  // One commit for each step, covering both cash and payment. With separate commits, an
  // interruption between them could leave the money gone and the pad unpaid.
  EXPECT_EQ(disk.store().CommitCount(), commits + 2);
  // 200 plus 500 minus two steps of 5 gives 690.
  EXPECT_EQ(disk.profile().Cash(), 690);  // a new player's 200, the income, two steps
  EXPECT_EQ(d.PaidInto(101), 10);
  disk.world.Frame();
  EXPECT_EQ(disk.world.Of(CustomEventType::RefreshCash).size(), 2u);
  EXPECT_TRUE(disk.host.cashChanges.empty());  // the pad reports its own spending
  // Opened again without any save, so the values below are what the two commits left on disk.
  disk.Open();
  EXPECT_EQ(disk.store().GetInt("Pelmora.Cash", -1), 690);
  EXPECT_EQ(Stored(1),
            "{\"UnlockedList\":[],\"CurrentLockList\":{\"101\":10},\"BuildUpgradeList\":[],"
            "\"UnlockBuildingList\":[],\"stageID\":1}");
}

TEST_F(LockingDataTest, AnUnlockWithEverythingItChangesIsOneCommit) {
  NpcModule::Instance().Load(1);
  BuildingModule::Instance().Load(1);
  LockingData d = LockingData::Load(1);
  const int commits = disk.store().CommitCount();
  {
    // While the batch lives, the writes of the record, both modules and the profile are held back,
    // even the explicit Save. The inner block is needed because the single commit happens when the
    // batch is destroyed at its end.
    StoreBatch batch = disk.profile().Batch();
    d.AddUnlock(106);
    d.RemoveCurrentLock(106);
    d.AddCurrentLock(107);
    NpcModule::Instance().AddNewNpc(5003);
    BuildingModule::Instance().SetBuildLv(13, -1);
    disk.profile().AddUnlockScene(2);
    disk.profile().SetBoolCache("1_SceneSwitch", true);
    d.Save();
    EXPECT_EQ(disk.store().CommitCount(), commits);
  }
  EXPECT_EQ(disk.store().CommitCount(), commits + 1);
  disk.Open();
  EXPECT_TRUE(disk.store().GetBool("1_SceneSwitch", false));
  EXPECT_EQ(disk.store().GetString("Pelmora.UnlockScene", ""), "[1,2]");
  EXPECT_EQ(disk.store().GetString("NpcData1", ""), "{\"stageID\":1,\"NpcList\":[5003],\"NpcLevelDic\":{\"1\":1,\"4\":1}}");
}

TEST_F(LockingDataTest, PadBubblesAreReplacedAndRemoved) {
  auto pad = engine::GameObject::CreateDetached("pad");
  LockingData d = LockingData::Load(1);
  d.AddCurrentLockGuide(101, &pad->transform());
  d.AddCurrentLockGuide(101, &pad->transform());
  d.RemoveCurrentLockBubble(101);
  d.RemoveCurrentLockBubble(101);
  d.RemoveCurrentLockBubble(555);
  std::vector<std::pair<int, int>> seen;  // event id, marker id
  for (const auto& e : disk.world.heard) seen.emplace_back(static_cast<int>(e.type), std::any_cast<int>((*e.params)[0]));
  // The first removal goes to the newer marker, 2. The second one and the one for pad 555 find no
  // marker and send nothing.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{131, 1}, {131, 2}, {132, 2}}));
  const auto& first = *disk.world.heard[0].params;
  EXPECT_EQ(std::any_cast<std::string>(first[2]), "Icon/pelm_unlock");
  EXPECT_TRUE(std::any_cast<GuideCondition>(first[3])());
  EXPECT_FLOAT_EQ(std::any_cast<float>(first[4]), 0.0f);
  EXPECT_FALSE(std::any_cast<GuideCondition>(first[5]));
}

TEST_F(LockingDataTest, CleanUpEmptiesEverything) {
  LockingData d = LockingData::Load(1);
  d.AddUnlock(101);
  d.CleanUp();
  EXPECT_TRUE(d.UnlockedList.empty());
  EXPECT_TRUE(d.CurrentLockList.empty());
  EXPECT_TRUE(d.GetBuildings().empty());
}

TEST_F(LockingDataTest, EmptiedRecordNeverOverwritesTheStoredProgress) {
  disk.profile().AddCash(500, CostType::CT_CASHIER);
  LockingData d = LockingData::Load(1);
  d.AddUnlock(101);
  d.Save();
  // Taken before CleanUp, as the text and the cash that must survive the calls below.
  const std::string stored = Stored(1);
  const int cash = disk.profile().Cash();
  d.CleanUp();  // the scene is being left
  engine::LogCapture log;
  d.Save();  // a pad hearing an exit message during the unload would do this
  // The step has to be refused as a whole: taking the cash while the payment cannot be stored
  // would lose 5 for nothing.
  d.PayStep(102, 5, CostType::CT_UNLOCKBUILDING);
  EXPECT_EQ(Stored(1), stored);
  EXPECT_EQ(disk.profile().Cash(), cash);
  EXPECT_TRUE(log.Contains("not saved over the stored one"));
}

}  // namespace
}  // namespace game
