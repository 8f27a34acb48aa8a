/*
 * Checks the saved profile against a real settings store on disk, mostly by writing a state,
 * restarting and reading it back. ProfileOnDisk joins the store, the profile, a recording host and
 * a world whose queued events are heard only after a frame. Tests of Init cover the choice between
 * wiping and keeping a save, stores that cannot be read, and the version number. The remaining
 * tests start from a finished tutorial and check what each change writes, commits, announces and
 * reports. Store commits are counted because cash and its flags must reach the disk together.
 */
#include "game/progress/global.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

// Binary mode keeps every byte as stored, so comparing two results shows whether the file changed
// at all.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A saved game of a player who is past the tutorial (or not), as the previous run left it.
void WriteSavedGame(engine::SettingsStore& store, int guideStape) {
  // The values differ from those of a fresh start, such as cash 5000 against 200 and scene 2
  // against 1, so the tests can tell kept data from defaults.
  store.SetInt("Pelmora.GuideStape", guideStape);
  store.SetInt("Pelmora.Version", 3);
  store.SetInt("Pelmora.Cash", 5000);
  store.SetString("Pelmora.UnlockScene", "[1,2]");
  store.SetInt("Pelmora.CurrentSceneId", 2);
  store.SetBool("isFristTimeAddCash", false);
  store.SetInt("Pelmora.FishTipsCount", 1);
  store.SetBool("Pelmora.FirstShowMeatShop", false);
  store.SetString("PlayerWonders", "{\"1\":[3,4]}");
  store.SetString("LockingData1", "{\"UnlockedList\":[101]}");
  ASSERT_EQ(store.Save(), engine::StoreStatus::Ok);
}

// The border is step 10: 9 and 0 lie below it and lose the save, 10 keeps it.
TEST(GlobalInit, StoredStepDecidesBetweenFreshStartAndKeepingEverything) {
  struct Case {
    int storedStep;
    bool wiped;
  };
  for (const Case c : {Case{9, true}, Case{0, true}, Case{10, false}}) {
    SCOPED_TRACE(c.storedStep);
    ProfileOnDisk disk;
    WriteSavedGame(disk.store(), c.storedStep);
    // Equal to the stored version, so no version update mixes with the wipe being tested.
    disk.host.running = 3;
    disk.Open();
    const int commitsBefore = disk.store().CommitCount();
    ASSERT_TRUE(disk.profile().Init().ok);
    // Clear and reload reach the disk in one transaction.
    EXPECT_EQ(disk.store().CommitCount(), commitsBefore + 1);

    disk.Open();  // what the next start finds on disk
    engine::SettingsStore& s = disk.store();
    Global& g = disk.profile();
    if (c.wiped) {
      // Raw keys are checked before the second Init, while the store still holds exactly what the
      // first run left. After a wipe only the version and the scene list are expected back; cash
      // has no key.
      EXPECT_FALSE(s.HasKey("Pelmora.GuideStape"));
      EXPECT_FALSE(s.HasKey("Pelmora.Cash"));
      EXPECT_FALSE(s.HasKey("LockingData1"));
      EXPECT_FALSE(s.HasKey("PlayerWonders"));
      EXPECT_EQ(s.GetInt("Pelmora.Version", -1), 3);
      EXPECT_EQ(s.GetString("Pelmora.UnlockScene", ""), "[1]");
    } else {
      EXPECT_EQ(s.GetInt("Pelmora.GuideStape", -1), 10);
      EXPECT_EQ(s.GetInt("Pelmora.Cash", -1), 5000);
      EXPECT_EQ(s.GetString("LockingData1", ""), "{\"UnlockedList\":[101]}");
      EXPECT_EQ(s.GetString("Pelmora.UnlockScene", ""), "[1,2]");
      EXPECT_EQ(s.GetInt("Pelmora.Version", -1), 3);
    }
    ASSERT_TRUE(g.Init().ok);
    if (c.wiped) {
      // The 200 is a default given by Init, since the wiped store has no cash key.
      EXPECT_EQ(g.Cash(), 200);
      EXPECT_EQ(g.CurrentSceneId(), 1);
      EXPECT_EQ(g.GetUnlockSceneList(), std::vector<int>{1});
      EXPECT_TRUE(g.IsFristTimeAddCash());
      EXPECT_EQ(g.FishTipsCount(), 3);
      EXPECT_TRUE(g.GetWonders().empty());
    } else {
      EXPECT_EQ(g.Cash(), 5000);
      EXPECT_EQ(g.CurrentSceneId(), 2);
      EXPECT_EQ(g.GetUnlockSceneList(), (std::vector<int>{1, 2}));
      EXPECT_FALSE(g.IsFristTimeAddCash());
      EXPECT_EQ(g.FishTipsCount(), 1);
      EXPECT_FALSE(g.IsFirstShowMeatShop());
      EXPECT_TRUE(g.HasWonder(1, 4));
      EXPECT_FALSE(g.IsInGuideStape());
    }
  }
}

// Both kinds of damage must stop Init with an error and leave the file byte for byte as it was,
// because treating a failed read as an empty store would wipe a real save.
TEST(GlobalInit, UnreadableStoreIsNeverTakenForANewPlayer) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& path);
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(4096, 'x'); }},
      {"row that cannot be decoded",
       [](const std::string& path) {
         // The file stays a valid database; only the cash row holds text that cannot be read as a
         // number.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES('Pelmora.Cash', 1, 'lots')", nullptr, nullptr,
                                nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileOnDisk disk;
    WriteSavedGame(disk.store(), 3);  // would be wiped if it were read
    // The store is closed before the file is spoiled, so the damage is not made behind an open
    // connection.
    disk.Close();
    c.spoil(disk.path());
    const std::string before = ReadFile(disk.path());

    engine::LogCapture log;
    Global::InitResult r = disk.Restart();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot be read"), std::string::npos) << r.error;
    EXPECT_TRUE(log.Contains("will not start"));
    EXPECT_EQ(ReadFile(disk.path()), before);
    // 0 and not 200: a failed Init does not fill in the values of a new player.
    EXPECT_EQ(disk.profile().Cash(), 0);
    disk.profile().AddCash(10, CostType::CT_CASHIER);  // harmless without a store
    EXPECT_EQ(ReadFile(disk.path()), before);
  }
}

// A build newer than the stored version marks an old player, and only a finished tutorial with an
// earlier stored version leaves the new number pending. Going from 3 to 4 stores 3 until
// CommitPendingVersion writes 4; 5 against 1 stays 5 throughout.
TEST(GlobalInit, VersionBookkeeping) {
  struct Case {
    int guideStape, stored, running;
    bool oldPlayer, pending;
    int storedAfter;
  };
  const Case cases[] = {
      {0, 0, 1, true, false, 1},     // first start: stored at once, no migration for a new player
      {10, 3, 4, true, true, 3},     // update: left for the migration to write last
      {10, 4, 4, false, false, 4},   // same build
      {10, 5, 1, false, false, 5},   // adverts off report 1: never lowered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << " -> " << c.running);
    ProfileOnDisk disk;
    disk.store().SetInt("Pelmora.GuideStape", c.guideStape);
    // A stored version of 0 means the key is not written, as on a first start.
    if (c.stored) disk.store().SetInt("Pelmora.Version", c.stored);
    disk.store().Save();
    disk.host.running = c.running;
    ASSERT_TRUE(disk.Restart().ok);
    Global& g = disk.profile();
    EXPECT_EQ(g.IsOldPlayer(), c.oldPlayer);
    EXPECT_EQ(g.IsVersionPending(), c.pending);
    EXPECT_EQ(disk.store().GetInt("Pelmora.Version", 0), c.storedAfter);
    // Called in every case, pending or not; where nothing is pending it must leave the number
    // alone.
    g.CommitPendingVersion();
    EXPECT_EQ(disk.store().GetInt("Pelmora.Version", 0), std::max(c.stored, c.running));
    EXPECT_EQ(g.LocalGameVersion(), std::max(c.stored, c.running));
  }
}

class GlobalOnFinishedTutorial : public ::testing::Test {
 protected:
  // Step 10 keeps Init from wiping the data. The restart makes the profile load from disk, and
  // clearing the records drops what that start reported, so tests see only their own effects.
  void SetUp() override {
    disk.store().SetInt("Pelmora.GuideStape", 10);
    disk.store().SetInt("Pelmora.Version", 1);
    disk.store().Save();
    ASSERT_TRUE(disk.Restart().ok);
    disk.ClearRecords();
  }
  // Asks disk for the profile on each call, so it can be used after a restart as well.
  Global& g() { return disk.profile(); }
  ProfileOnDisk disk;
};

// Cash stays between 0 and INT_MAX: 300 minus 500 gives 0, and INT_MAX - 5 plus 100 gives INT_MAX.
// Any amount but 0 commits and raises RefreshCash. Register income and the pad types are left out
// of analytics, and the newbie report needs income while the first-income flag is still set.
TEST_F(GlobalOnFinishedTutorial, AddCash) {
  struct Case {
    const char* name;
    int cash;
    bool firstIncome;
    int num;
    CostType type;
    int cashAfter;
    bool event;
    bool analytics;
    bool newbie;
  };
  const Case cases[] = {
      {"zero does nothing", 300, true, 0, CostType::CT_TAX, 300, false, false, false},
      {"overspending empties", 300, false, -500, CostType::CT_CLOTH, 0, true, true, false},
      {"first income", 300, true, 40, CostType::CT_TAX, 340, true, true, true},
      {"register income", 300, false, 40, CostType::CT_CASHIER, 340, true, false, false},
      {"pad spending", 300, false, -40, CostType::CT_UNLOCKBUILDING, 260, true, false, false},
      {"staff pad", 300, false, -40, CostType::CT_UNLOCKNPC, 260, true, false, false},
      {"staff level pad", 300, false, -40, CostType::CT_LEVELUPNPC, 260, true, false, false},
      {"building level pad", 300, false, -40, CostType::CT_LEVELUPBUILDING, 260, true, false, false},
      {"trade pad", 300, false, -40, CostType::CT_TARDE, 260, true, false, false},
      {"saturates", INT_MAX - 5, false, 100, CostType::CT_STAGE, INT_MAX, true, true, false},
      {"large spending", 10, false, INT_MIN, CostType::CT_CLOTH, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cash and flag are set through the cache and then loaded by the restart, so each case starts
    // as a normal run would.
    g().SetIntCache("Pelmora.Cash", c.cash);
    g().SetBoolCache("isFristTimeAddCash", c.firstIncome);
    disk.host.sceneId = 2;
    disk.host.seconds = 77;
    ASSERT_TRUE(disk.Restart().ok);
    // Delivers events still queued from the start before the records are cleared; otherwise they
    // would be counted as coming from AddCash.
    disk.world.Frame();
    disk.ClearRecords();
    const int commits = disk.store().CommitCount();

    g().AddCash(c.num, c.type);
    EXPECT_EQ(g().Cash(), c.cashAfter);
    EXPECT_EQ(disk.store().GetInt("Pelmora.Cash", -1), c.cashAfter);
    // First income changes both cash and flag, yet it still makes only one commit; an amount of 0
    // makes none.
    EXPECT_EQ(disk.store().CommitCount(), commits + (c.num != 0 ? 1 : 0));
    EXPECT_TRUE(disk.world.heard.empty());  // queued, not delivered inside the call
    disk.world.Frame();
    const auto refresh = disk.world.Of(CustomEventType::RefreshCash);
    // Equal sizes mean no event of another type was sent.
    EXPECT_EQ(disk.world.heard.size(), refresh.size());
    ASSERT_EQ(refresh.size(), c.event ? 1u : 0u);
    if (c.event) {
      ASSERT_TRUE(refresh[0].params);
      ASSERT_EQ(refresh[0].params->size(), 1u);
      EXPECT_EQ(std::any_cast<int>((*refresh[0].params)[0]), static_cast<int>(c.type));
    }
    ASSERT_EQ(disk.host.cashChanges.size(), c.analytics ? 1u : 0u);
    if (c.analytics) {
      const auto& a = disk.host.cashChanges[0];
      EXPECT_EQ(a.sceneId, 2);
      EXPECT_EQ(a.cash, c.cashAfter);
      // Analytics gets the amount asked for: spending 500 out of 300 reports -500, with 0 as the
      // cash left.
      EXPECT_EQ(a.num, c.num);
      EXPECT_EQ(a.type, c.type);
      EXPECT_EQ(a.debug, 0);
    }
    ASSERT_EQ(disk.host.newbie.size(), c.newbie ? 1u : 0u);
    if (c.newbie) {
      EXPECT_EQ(disk.host.newbie[0].step, 11);
      // The newbie report carries the cash before the income, so 300 and not 340.
      EXPECT_EQ(disk.host.newbie[0].cash, c.cash);
      EXPECT_EQ(disk.host.newbie[0].sceneId, 2);
      EXPECT_EQ(disk.host.newbie[0].seconds, 77);
      EXPECT_FALSE(disk.store().GetBool("isFristTimeAddCash", true));
    }
    EXPECT_EQ(disk.host.softImpacts, c.num > 0 ? 1 : 0);
    // Both the cash and the flag reached the disk.
    disk.Open();
    EXPECT_EQ(disk.store().GetInt("Pelmora.Cash", -1), c.cashAfter);
    // Only a reported first income clears the flag; the case with amount 0 keeps it set.
    EXPECT_EQ(disk.store().GetBool("isFristTimeAddCash", true), c.firstIncome && !c.newbie);
  }
}

// The second call shows the flag works within a run, the third that it was stored and holds after
// a restart.
TEST_F(GlobalOnFinishedTutorial, FirstIncomeIsReportedOnce) {
  g().AddCash(5, CostType::CT_CASHIER);
  g().AddCash(5, CostType::CT_CASHIER);
  ASSERT_TRUE(disk.Restart().ok);
  g().AddCash(5, CostType::CT_CASHIER);
  EXPECT_EQ(disk.host.newbie.size(), 1u);
}

TEST_F(GlobalOnFinishedTutorial, SettersStoreAndSurviveARestart) {
  g().SetIsFirstShowMeatShop(false);
  EXPECT_FALSE(g().IsFirstShowMeatShop());
  g().SetIsFirstShowChikenShop(false);
  g().SetNeedShowCoconutChicken(false);
  g().SetFirstMakeWine(false);
  g().SetFirstBigFish(false);
  g().SetBigFishGuideStep(1008);
  g().SetWineGuideStep(1001);
  g().SetInvestigationGuideStep(4);
  g().SetFishTipsCount(0);
  g().SetSkinGuide(false);
  g().SetFishGuide(false);
  g().AddWonders(2, 7);
  g().AddWonders(2, 8);
  // A repeated wonder is not added again, so scene 2 ends with 7 and 8 in the order they came.
  g().AddWonders(2, 7);
  g().AddUnlockScene(3);
  ASSERT_TRUE(disk.Restart().ok);
  Global& r = g();
  EXPECT_FALSE(r.IsFirstShowMeatShop());
  EXPECT_FALSE(r.IsFirstShowChikenShop());
  EXPECT_FALSE(r.NeedShowCoconutChicken());
  EXPECT_FALSE(r.FirstMakeWine());
  EXPECT_FALSE(r.FirstBigFish());
  EXPECT_EQ(r.BigFishGuideStep(), 1008);
  EXPECT_EQ(r.WineGuideStep(), 1001);
  EXPECT_EQ(r.InvestigationGuideStep(), 4);
  EXPECT_EQ(r.FishTipsCount(), 0);
  EXPECT_FALSE(r.SkinGuide());
  EXPECT_FALSE(r.FishGuide());
  EXPECT_EQ(r.GetSceneWonders(2), (std::vector<int>{7, 8}));
  EXPECT_TRUE(r.GetSceneWonders(5).empty());
  // Asking for the wonders of scene 5 above must not create an empty entry for it.
  EXPECT_TRUE(r.GetWonders().find(5) == r.GetWonders().end());
  EXPECT_EQ(r.GetUnlockSceneList(), (std::vector<int>{1, 3}));
  EXPECT_EQ(disk.store().GetString("PlayerWonders", ""), "{\"2\":[7,8]}");
  EXPECT_EQ(disk.store().GetString("Pelmora.UnlockScene", ""), "[1,3]");
}

// Scene 1 is in the list from the start, so adding it neither commits nor leaves a write waiting.
TEST_F(GlobalOnFinishedTutorial, UnlockSceneAlreadyPresentWritesNothing) {
  const int commits = disk.store().CommitCount();
  g().AddUnlockScene(1);
  EXPECT_EQ(disk.store().CommitCount(), commits);
  EXPECT_FALSE(disk.store().HasPendingWrites());
}

TEST_F(GlobalOnFinishedTutorial, CurrentSceneReachesTheDiskWithTheNextSave) {
  // Changes the value in memory without saving, so reopening the store loses it.
  g().SetCurrentSceneId(2);
  EXPECT_EQ(g().CurrentSceneId(), 2);
  disk.Open();
  EXPECT_FALSE(disk.store().HasKey("Pelmora.CurrentSceneId"));
  ASSERT_TRUE(g().Init().ok);
  g().SetCurrentSceneId(2);
  // This setter saves, and its save carries the waiting scene id to disk as well.
  g().SetFishTipsCount(2);
  disk.Open();
  EXPECT_EQ(disk.store().GetInt("Pelmora.CurrentSceneId", 0), 2);
}

// One text is cut off, the other is valid JSON of the wrong shape. Unlike an unreadable store,
// neither stops Init: the raw text is kept under a .bak key and the default is used.
TEST_F(GlobalOnFinishedTutorial, MalformedListsAreBackedUpAndLeaveTheDefaults) {
  g().SetStringCache("PlayerWonders", "{\"2\":[7,");
  g().SetStringCache("Pelmora.UnlockScene", "{\"not\":\"a list\"}");
  engine::LogCapture log;
  ASSERT_TRUE(disk.Restart().ok);
  EXPECT_TRUE(g().GetWonders().empty());
  EXPECT_EQ(g().GetUnlockSceneList(), std::vector<int>{1});
  EXPECT_EQ(disk.store().GetString("PlayerWonders.bak", ""), "{\"2\":[7,");
  EXPECT_EQ(disk.store().GetString("Pelmora.UnlockScene.bak", ""), "{\"not\":\"a list\"}");
  EXPECT_TRUE(log.Contains("Pelmora.UnlockScene"));
}

TEST_F(GlobalOnFinishedTutorial, LanguageAppliesOnlyWhenStored) {
  // With no language stored, a start must neither call the host nor raise a change event.
  ASSERT_TRUE(disk.Restart().ok);
  EXPECT_TRUE(disk.host.languages.empty());
  disk.world.Frame();
  EXPECT_TRUE(disk.world.heard.empty());
  // The host is told during the call, while the event waits for the next frame and carries an
  // empty, non-null parameter list.
  g().SetLanguage(6);
  EXPECT_EQ(disk.host.languages, std::vector<int>{6});
  disk.world.Frame();
  ASSERT_EQ(disk.world.heard.size(), 1u);
  EXPECT_EQ(disk.world.heard[0].type, CustomEventType::LangugeChange);
  ASSERT_TRUE(disk.world.heard[0].params);
  EXPECT_TRUE(disk.world.heard[0].params->empty());
  disk.ClearRecords();
  // A stored language is applied again on every start, along with its change event.
  ASSERT_TRUE(disk.Restart().ok);
  EXPECT_EQ(disk.host.languages, std::vector<int>{6});
  disk.world.Frame();
  EXPECT_EQ(disk.world.Of(CustomEventType::LangugeChange).size(), 1u);
  EXPECT_EQ(disk.store().GetInt("Player.Languge", 0), 6);
}

// 0.7f widened to double would print as 0.699999988..., so the text must be made from the float
// itself; 3000 keeps its .0 so it still reads as a float.
TEST_F(GlobalOnFinishedTutorial, FloatsKeepTheirShortestForm) {
  g().SetFloatCache("PlayerAdd1", 0.7f);
  engine::json::Json record = engine::json::Json::object();
  engine::json::WriteMember(record, "MusicVolume", 0.7f);
  engine::json::WriteMember(record, "Bonus", 3000.0f);
  g().SetSerilizeSkin(record);
  ASSERT_TRUE(disk.Restart().ok);
  // Exact comparison is intended, and the fallback of 1.0 would show a lost value.
  EXPECT_EQ(g().GetFloatCache("PlayerAdd1", 1.0f), 0.7f);
  EXPECT_EQ(disk.store().GetString("SkinData", ""), "{\"MusicVolume\":0.7,\"Bonus\":3000.0}");
}

// Serial ids are counted in memory and start at 1 again after a restart, while the skin record is
// stored and has no value until it is first set.
TEST_F(GlobalOnFinishedTutorial, SerialIdsAndSkinRecord) {
  EXPECT_EQ(g().MakeSId(), 1);
  EXPECT_EQ(g().MakeSId(), 2);
  EXPECT_FALSE(g().GetSerilizeSkin().has_value());
  engine::json::Json skin = engine::json::Json::object();
  skin["CurrentSkin"] = 3;
  g().SetSerilizeSkin(skin);
  ASSERT_TRUE(disk.Restart().ok);
  EXPECT_EQ(g().MakeSId(), 1);
  ASSERT_TRUE(g().GetSerilizeSkin().has_value());
  EXPECT_EQ((*g().GetSerilizeSkin())["CurrentSkin"], 3);
}

}  // namespace
}  // namespace game
