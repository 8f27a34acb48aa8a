/*
 * Runs CheckGameVersion on saves laid out as an older build left them and compares the rewritten
 * records as exact strings. The fixture writes the old save, starts the profile again and
 * migrates; a test then reads single keys through the store or dumps the whole table through a
 * separate SQLite connection. Whole-table dumps prove two things: a second start changes nothing,
 * and a process killed between two scenes leaves the file as it was. The save has to be written
 * before the restart, because the migration works on what the profile loads.
 */
#include "game/progress/version_migration.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/progress/building_module.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

// Every row of the store file, for comparing whole states.
std::string DumpStore(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
  sqlite3_stmt* st = nullptr;
  // quote() renders each value as an SQL literal, so the number 1 and the text '1' dump
  // differently. ORDER BY makes the dump independent of the order in which rows were written.
  sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM settings ORDER BY key", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 3; ++c) {
      const unsigned char* text = sqlite3_column_text(st, c);
      // sqlite3_column_text gives null for an SQL NULL, and appending a null pointer to a
      // std::string is undefined.
      out += text ? reinterpret_cast<const char*>(text) : "";
      out += c < 2 ? "\t" : "\n";
    }
  }
  // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Bought out of table order on purpose: 107 is in the list and 105 is not, so replaying five rows
// gives a different list from the stored one.
constexpr const char* kStoredScene1 =
    "{\"UnlockedList\":[101,102,103,104,107],\"CurrentLockList\":{\"106\":300,\"108\":40},"
    "\"BuildUpgradeList\":[],\"UnlockBuildingList\":[12,13,14],\"stageID\":1}";

class MigrationTest : public ::testing::Test {
 protected:
  // The saved game the previous build left: scene 1 with five bought ids out of eight valid rows,
  // two pads part-paid, staff and levels from the old table; scene 2 with one of two.
  void WriteOldSave(int guideStape = 10, const char* scene1 = kStoredScene1) {
    engine::SettingsStore& s = disk.store();
    s.SetInt("Pelmora.GuideStape", guideStape);
    s.SetInt("Pelmora.Version", 1);
    s.SetInt("Pelmora.Cash", 900);
    s.SetString("Pelmora.UnlockScene", "[1,2]");
    s.SetString("LockingData1", scene1);
    s.SetString("NpcData1", "{\"stageID\":1,\"NpcList\":[5003,5009],\"NpcLevelDic\":{\"1\":3,\"4\":3}}");
    s.SetString("1_BuildingData", "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":3,\"13\":3}}");
    s.SetString("LockingData2", "{\"UnlockedList\":[201],\"CurrentLockList\":{\"202\":5}}");
    ASSERT_EQ(s.Save(), engine::StoreStatus::Ok);
    // The save says version 1 and the running build is 2; this gap is what makes the migration
    // run.
    disk.host.running = 2;
  }
  void StartAndMigrate(const MigrationOptions& options = {}) {
    // A failed ASSERT returns from this helper only, so CheckGameVersion is skipped but the
    // calling test goes on.
    ASSERT_TRUE(disk.Restart().ok);
    CheckGameVersion(options);
  }
  std::string Stored(const std::string& key) { return disk.store().GetString(key, ""); }
  ProfileOnDisk disk;
};

TEST_F(MigrationTest, ReplaysTheFirstRowsAndCarriesPaymentsOfPadsStillOnOffer) {
  WriteOldSave();
  StartAndMigrate();
  disk.Open();  // what reached the disk
  // Five ids bought means rows 101 to 105 are replayed, so 107 gives way to 105. Pad 106 is next
  // on offer and keeps its 300; the 40 paid on 108 is dropped because that pad is not on offer
  // yet.
  EXPECT_EQ(Stored("LockingData1"),
            "{\"UnlockedList\":[101,102,103,104,105],\"CurrentLockList\":{\"106\":300},"
            "\"BuildUpgradeList\":[],\"UnlockBuildingList\":[12,13,14],\"stageID\":1}");
  // Both staff of row 103, type 4 raised once by row 104, building 13 raised once by row 105.
  EXPECT_EQ(Stored("NpcData1"), "{\"stageID\":1,\"NpcList\":[5001,5002],\"NpcLevelDic\":{\"1\":1,\"4\":2}}");
  // Both buildings were stored at level 3. The replayed rows decide the levels, so the old ones do
  // not survive.
  EXPECT_EQ(Stored("1_BuildingData"), "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":1,\"13\":2}}");
  EXPECT_EQ(Stored("LockingData2"),
            "{\"UnlockedList\":[201],\"CurrentLockList\":{\"202\":5},\"BuildUpgradeList\":[],"
            "\"UnlockBuildingList\":[],\"stageID\":2}");
  // Five rows stop short of the one that opens the gate; the next test replays six and finds this
  // key set.
  EXPECT_FALSE(disk.store().HasKey("1_SceneSwitch"));
  EXPECT_EQ(disk.store().GetInt("Pelmora.Version", 0), 2);
  EXPECT_EQ(disk.store().GetInt("Pelmora.Cash", 0), 900);

  // The next start of the same build does not migrate again.
  const std::string after = DumpStore(disk.path());
  StartAndMigrate();
  disk.Close();
  EXPECT_EQ(DumpStore(disk.path()), after);
}

TEST_F(MigrationTest, SceneOpeningRowOpensTheGateAndTheScene) {
  WriteOldSave(10,
               "{\"UnlockedList\":[101,102,103,104,105,106],\"CurrentLockList\":{\"107\":0},"
               "\"UnlockBuildingList\":[]}");
  // Replaces the "[1,2]" from WriteOldSave, so a 2 in the list afterwards can only come from the
  // replay.
  disk.store().SetString("Pelmora.UnlockScene", "[1]");
  disk.store().Save();
  StartAndMigrate();
  EXPECT_TRUE(disk.store().GetBool("1_SceneSwitch", false));
  EXPECT_EQ(disk.profile().GetUnlockSceneList(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Stored("LockingData1"),
            "{\"UnlockedList\":[101,102,103,104,105,106],\"CurrentLockList\":{\"107\":0},"
            "\"BuildUpgradeList\":[],\"UnlockBuildingList\":[],\"stageID\":1}");
}

TEST_F(MigrationTest, SkipsWhatNeedsNoReplay) {
  struct Case {
    const char* name;
    int guideStape;
    int storedVersion;
    const char* scene1;
  };
  // The first three cases use a record that a replay would rewrite, so finding it unchanged proves
  // the skip. The others vary the record itself: no id bought, all eight, nine against a table of
  // eight, and JSON that breaks off.
  const Case cases[] = {
      {"tutorial unfinished", 9, 1, kStoredScene1},
      {"same build", 10, 2, kStoredScene1},
      {"newer build stored", 10, 7, kStoredScene1},
      {"nothing bought", 10, 1, "{\"UnlockedList\":[],\"CurrentLockList\":{\"101\":3}}"},
      {"scene complete", 10, 1, "{\"UnlockedList\":[101,102,103,104,105,106,107,108]}"},
      {"more bought than the table has", 10, 1, "{\"UnlockedList\":[101,102,103,104,105,106,107,108,150]}"},
      {"unreadable", 10, 1, "{\"UnlockedList\":[1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileOnDisk& d = disk;
    // The whole save is written again on each turn, since the tutorial case leaves a cleared store
    // behind. The version must be set after this call, which stores 1.
    WriteOldSave(c.guideStape, c.scene1);
    d.store().SetString("LockingData2", "");  // only scene 1 is in question
    d.store().SetInt("Pelmora.Version", c.storedVersion);
    d.store().Save();
    StartAndMigrate();
    if (c.guideStape >= 10) {
      EXPECT_EQ(Stored("LockingData1"), c.scene1);
      EXPECT_EQ(Stored("NpcData1"), "{\"stageID\":1,\"NpcList\":[5003,5009],\"NpcLevelDic\":{\"1\":3,\"4\":3}}");
    } else {
      EXPECT_FALSE(d.store().HasKey("LockingData1"));  // a new player's store was cleared
    }
    // The stored version is raised to the running build but not lowered: 1 becomes 2, while 7
    // stays 7.
    EXPECT_EQ(d.store().GetInt("Pelmora.Version", 0), std::max(c.storedVersion, 2));
  }
}

TEST_F(MigrationTest, DyingHalfWayLeavesTheOldStateAndTheNextStartRedoesIt) {
  WriteOldSave();
  // Closed before the fork because an SQLite connection must not be carried into a child process;
  // the child opens its own.
  disk.Close();
  const std::string before = DumpStore(disk.path());

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    disk.Open();
    if (!disk.profile().Init().ok) _exit(2);
    CheckGameVersion({[](int sceneId) {
      // SIGKILL cannot be caught, so no destructor or cleanup code runs in the child and only the
      // file's own state counts.
      if (sceneId == 1) kill(getpid(), SIGKILL);  // scene 1 written, scene 2 not yet
    }});
    // Reached only if the hook did not end the process. _exit keeps the child from running the
    // parent's test teardown, and the codes 2 and 3 tell a failed Init from a missed kill.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  // Scene 1 was already rewritten when the child died, so this holds only if the scenes are
  // committed together.
  EXPECT_EQ(DumpStore(disk.path()), before);

  StartAndMigrate();
  disk.Close();
  const std::string redone = DumpStore(disk.path());

  // Same as a migration that was never interrupted.
  ProfileOnDisk reference;
  // Hands over the host in which WriteOldSave set the running build to 2; without it the reference
  // would not run as the same build.
  std::swap(reference.host, disk.host);
  {
    // These values must stay equal to those of WriteOldSave, or the two dumps differ for a reason
    // unrelated to the interruption.
    engine::SettingsStore& s = reference.store();
    s.SetInt("Pelmora.GuideStape", 10);
    s.SetInt("Pelmora.Version", 1);
    s.SetInt("Pelmora.Cash", 900);
    s.SetString("Pelmora.UnlockScene", "[1,2]");
    s.SetString("LockingData1", kStoredScene1);
    s.SetString("NpcData1", "{\"stageID\":1,\"NpcList\":[5003,5009],\"NpcLevelDic\":{\"1\":3,\"4\":3}}");
    s.SetString("1_BuildingData", "{\"stageID\":1,\"BuildingLevelDic\":{\"12\":3,\"13\":3}}");
    s.SetString("LockingData2", "{\"UnlockedList\":[201],\"CurrentLockList\":{\"202\":5}}");
    s.Save();
  }
  ASSERT_TRUE(reference.Restart().ok);
  CheckGameVersion();
  reference.Close();
  EXPECT_EQ(redone, DumpStore(reference.path()));
  // Rules out that the dumps match merely because neither store was migrated.
  EXPECT_NE(redone, before);
}

}  // namespace
}  // namespace game
