/*
 * Plays the handbook through its whole life: earning entries by items, looks and unlocks, queueing
 * their cards, viewing them, restarting, and rebuilding the record of an older save. The fixture
 * fills small tables and replaces the card form and the analytics with lambdas that write into
 * cards and reports. Start must come after a test has prepared the store, because it saves and
 * restarts before initialising the manager. From then on Tick moves the timers and delivers
 * events, and CloseCard drives the queue to its next card.
 */
#include "game/progress/illustrated_handbook_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "game/frame/timer_manager.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;
using Way = IllustratedHandbookUnlockType;

// Entries: 1 and 2 (pads, with cards), 3 (pad, no card), 11 (fish 1001, card), 12 (lemon 1002,
// card), 13 (fish ball 1003, no card), 31 (look 101, card). Unlocks: 501 earns 1 and 3, 502 earns
// 3 only, 503 lists 11 (another way) and 2, 504 lists 2 twice, 505 earns 2.
class HandbookTest : public ::testing::Test {
 protected:
  HandbookTest() {
    tables.Load<TBarchives>({"1\t0\tp1\t6001\ta\t6101\t6201\t0\t1\t1\t1", "2\t0\tp2\t6002\tb\t6102\t\t0\t1\t1\t1",
                             "3\t0\tp3\t6003\tc\t6103\t\t0\t1\t1\t0", "11\t1001\tf\t6011\td\t6111\t\t0\t2\t2\t1",
                             "12\t1002\tl\t6012\te\t6112\t\t0\t2\t2\t1", "13\t1003\tb\t6013\tf\t6113\t\t0\t2\t2\t0",
                             "31\t101\tm\t6031\tg\t6131\t\t0\t4\t3\t1"});
    tables.Load<TBUnlockBase>({Unlock(501, "1|3"), Unlock(502, "3"), Unlock(503, "11|2"), Unlock(504, "2|2"),
                               Unlock(505, "2")});
    // Constant 37 is the design delay in seconds. It comes back as DelayTime and is the base of
    // the due times in the deferral test.
    tables.Load<TBConst>({"37\tdelay\tHandbookDelay\t10"});
  }
  ~HandbookTest() override {
  }

  // Builds one tab-separated unlock row in which only the id and the archives list vary. The
  // unused columns must keep their tabs, or archives would land in the wrong column. Several
  // entries are joined with a bar, as in 11|2.
  static std::string Unlock(int id, const std::string& archives) {
    // Id Name Words MapID Position UnlockType ForceGuide UnlockPrefab NextID FunctionType TypeValues Cost
    // Icon GuestNum GuestID Desc OfflineGain SalmonPrice BeerPrice TipPrice SunbathPrice CustomerTips
    // Archives BigEater
    return std::to_string(id) + "\tpad\t0\t1\t0|0|0\t1\t0\t12\t\t\t\t100\ticon\t0\t\t\t0\t\t\t\t\t\t" + archives + "\t";
  }

  // A started game: the profile loaded, the handbook initialised with a fake card and analytics.
  IllustratedHandbookManager& Start() {
    // What the test wrote is what the previous run left, for a player past the tutorial (a start
    // inside the tutorial clears the store).
    PlayerPastTutorial();
    // Saved first so that the restart loads what the test has put into the store.
    disk.store().Save();
    EXPECT_TRUE(disk.Restart().ok);
    TimerManager::Instance().Init();
    IllustratedHandbookManager& m = IllustratedHandbookManager::Instance();
    m.UseTables(tables.Service());
    // The links are set before Init because initialising can already earn entries: the migration
    // test below finds its reports as soon as Start returns.
    HandbookLinks& l = m.Links();
    l.isCardOpen = [this] { return cardOpen; };
    l.closeCard = [this] { CloseCard(); };
    l.openCard = [this](const TBarchives* row) {
      // Runs on every opening, so any test that stacks two cards fails here even if it never looks
      // at cardOpen itself.
      EXPECT_FALSE(cardOpen) << "one card at a time";
      cardOpen = true;
      cards.push_back(row ? row->Id : -1);
    };
    l.sendUnlockArchives = [this](int gold, int scene, int id, int seconds) { reports.push_back({gold, scene, id, seconds}); };
    l.sceneId = [] { return 1; };
    l.sceneSeconds = [] { return 42; };
    m.Init();
    return m;
  }
  // What the card form does when it closes.
  void CloseCard() {
    // The flag must drop before the manager is asked for the next card, since that call may open
    // one at once and the link expects no card on screen.
    cardOpen = false;
    IllustratedHandbookManager::Instance().GetShowIllustratedHandbook();
  }
  // A card opened from the book.
  void OpenCardFromBook(int id) {
    // Goes straight to the link and past the manager, so the queue knows nothing of this card.
    IllustratedHandbookManager::Instance().Links().openCard(tables.Service().GetDataTable<TBarchives>()->GetRow(id));
  }
  void Tick(double seconds) {
    // Time moves in steps of half a second, and the small tolerance keeps rounding from adding a
    // step. A length between steps is rounded up: 13.1 seconds takes 27 updates, which is 13.5
    // seconds.
    for (double t = 0; t < seconds - 1e-9; t += 0.5) TimerManager::Instance().Update(0.5, 0.5);
    disk.world.Frame();
  }
  std::vector<bool> Signs() const {
    std::vector<bool> out;
    for (const auto& h : disk.world.Of(CustomEventType::IllustratedHandbookSign))
      out.push_back(std::any_cast<bool>(h.params->at(0)));
    return out;
  }
  std::vector<int> ReportedIds() const {
    std::vector<int> ids;
    for (const auto& r : reports) ids.push_back(r.id);
    return ids;
  }
  // The fallback text tells a record that was never written from one that was written empty.
  std::string Stored() { return disk.store().GetString(HandbookRecord::kStoreKey, "<none>"); }
  void PlayerPastTutorial() { disk.store().SetInt("Pelmora.GuideStape", 10); }

  struct Report {
    int gold, scene, id, seconds;
  };
  game::testing::Tables tables;
  ProfileOnDisk disk;
  // Stands for the card form on screen. The openCard link sets it, CloseCard clears it and the
  // isCardOpen link reports it to the manager.
  bool cardOpen = false;
  std::vector<int> cards;
  std::vector<Report> reports;
};

TEST_F(HandbookTest, EntriesAreGroupedByPageInTableOrderAndEarningWaitsForInit) {
  IllustratedHandbookManager& m = IllustratedHandbookManager::Instance();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  m.DalayShow();
  EXPECT_FALSE(m.IsInit());
  EXPECT_TRUE(m.Queue().empty());

  Start();
  const HandbookPages& pages = m.GetDataFromType();
  ASSERT_EQ(pages.size(), 3u);
  std::vector<int> crops;
  for (auto* e : pages.at(IllustratedHandbookType::Crop)) crops.push_back(e->ID);
  EXPECT_EQ(crops, (std::vector<int>{11, 12, 13}));
  // IsShow is the new mark, not a sign that the entry was seen: it is true until the entry has
  // been viewed, even while the entry is still locked.
  for (auto& [page, entries] : pages)
    for (auto* e : entries) EXPECT_TRUE(!e->IsUnlock && e->IsShow) << e->ID;
  EXPECT_FLOAT_EQ(m.DelayTime(), 10);
  EXPECT_EQ(Stored(), "<none>");
}

TEST_F(HandbookTest, TakingAnItemEarnsItsEntryOnceStoresReportsAndPopsTheCardAtOnce) {
  IllustratedHandbookManager& m = Start();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  EXPECT_TRUE(m.GetDataFromType().at(IllustratedHandbookType::Crop)[0]->IsUnlock);
  EXPECT_EQ(Stored(), R"({"11":true})");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].gold, disk.profile().Cash());
  EXPECT_EQ(reports[0].scene, 1);
  EXPECT_EQ(reports[0].id, 11);
  EXPECT_EQ(reports[0].seconds, 42);
  EXPECT_EQ(cards, (std::vector<int>{11}));
  EXPECT_TRUE(m.IsFormManager);
  // The sign is an event and is heard only with the next frame, while the effects checked above
  // have all happened inside the call.
  disk.world.Frame();
  EXPECT_EQ(Signs(), (std::vector<bool>{true}));

  // Closed first so that a card wrongly popped by the calls below would reach cards instead of
  // waiting unseen behind card 11.
  CloseCard();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 7777);  // no entry: remembered, nothing earned
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 7777);
  disk.world.Frame();
  EXPECT_EQ(reports.size(), 1u) << "the same item again earns nothing";
  EXPECT_EQ(cards.size(), 1u);
  EXPECT_EQ(Signs().size(), 1u);
  EXPECT_EQ(Stored(), R"({"11":true})");

  // A look works the same way; an entry without a card is recorded and signalled but not shown.
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockImage, 101);
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockImage, 101);
  // Takes card 31 away, so if entry 13 wrongly had a card it would open at once and show up in
  // cards.
  CloseCard();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1003);
  disk.world.Frame();
  EXPECT_EQ(cards, (std::vector<int>{11, 31}));
  EXPECT_EQ(ReportedIds(), (std::vector<int>{11, 31, 13}));
  // The record keeps the order of earning, 11, 31, 13, and not the order of the ids.
  EXPECT_EQ(Stored(), R"({"11":true,"31":true,"13":true})");
  EXPECT_TRUE(m.Queue().empty());
}

TEST_F(HandbookTest, CardsEarnedWhileACardIsOpenShowOneAfterAnotherAsEachCloses) {
  IllustratedHandbookManager& m = Start();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1002);
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockImage, 101);
  EXPECT_EQ(cards, (std::vector<int>{11}));
  // The card on screen stays at the front of the queue until it closes, so three ids are listed
  // although only 11 has been shown.
  EXPECT_EQ(m.Queue(), (std::vector<int>{11, 12, 31}));
  CloseCard();
  EXPECT_EQ(cards, (std::vector<int>{11, 12}));
  EXPECT_TRUE(m.IsFormManager);
  CloseCard();
  CloseCard();
  EXPECT_EQ(cards, (std::vector<int>{11, 12, 31}));
  EXPECT_TRUE(m.Queue().empty());
  EXPECT_FALSE(m.IsFormManager);
  EXPECT_FALSE(cardOpen);
}

TEST_F(HandbookTest, ABoughtUnlockDefersItsCardsUntilTheCameraWaitPlusTheDesignDelay) {
  struct Case {
    const char* name;
    std::vector<float> waits;  // camera moves asking before DalayShow
    // Seconds from DalayShow to the card: the camera wait plus the delay of 10 from the table.
    // With two askers the first one counts, so 3.6 and 6 give 13.6 and not 16.
    double due;
  };
  for (const Case& c : {Case{"no camera move", {}, 10}, Case{"one move", {5}, 15}, Case{"first asker", {3.6f, 6}, 13.6}}) {
    SCOPED_TRACE(c.name);
    cards.clear();
    cardOpen = false;
    // Each round needs an empty record, because entries held from the round before would not be
    // earned again.
    disk.store().DeleteAll();
    IllustratedHandbookManager& m = Start();
    // Had this 9 been kept, the case without a camera move would come due at 19 instead of 10.
    m.RefreshShowTime(9, false);  // nothing waits yet: ignored
    m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 501);
    for (float w : c.waits) m.RefreshShowTime(w, false);
    disk.world.Clear();
    m.DalayShow();
    EXPECT_EQ(Stored(), R"({"1":true,"3":true})");
    EXPECT_EQ(m.Queue(), (std::vector<int>{1})) << "entry 3 has no card";
    EXPECT_TRUE(cards.empty());
    EXPECT_FLOAT_EQ(m.ShowTime(), 0) << "the wait is used up";
    // For the last case this asks for 13.1 seconds and really runs 13.5, still short of 13.6. The
    // next half second reaches 14 and the card opens.
    Tick(c.due - 0.5);
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(Signs(), (std::vector<bool>{true})) << "the dot comes at once";
    Tick(0.5);
    EXPECT_EQ(cards, (std::vector<int>{1}));
    m.RefreshShowTime(4, false);
    EXPECT_FLOAT_EQ(m.ShowTime(), 0) << "only the unlock being handled sets a wait";
  }
}

TEST_F(HandbookTest, UnlockRowsEarnOnlyTheirOwnWayAndSurviveBadLists) {
  IllustratedHandbookManager& m = Start();
  engine::LogCapture log;
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 502);
  m.DalayShow();
  // Twice the delay of 10, so a deferred card would have opened by now.
  Tick(20);
  EXPECT_EQ(Stored(), R"({"3":true})");
  EXPECT_TRUE(cards.empty());
  EXPECT_TRUE(Signs().empty()) << "an unlock whose entries have no card raises no dot";

  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 503);
  EXPECT_EQ(Stored(), R"({"3":true,"2":true})") << "entry 11 is earned by taking its item only";
  // Entry 2 is already held and queued through row 503. Row 504 names it twice, but the repeat is
  // logged and dropped, so this call adds one card and the queue holds two.
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 504);
  EXPECT_TRUE(log.Contains("lists entry 2 twice"));
  EXPECT_EQ(m.Queue(), (std::vector<int>{2, 2})) << "each earning queues its card once";
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 999);
  EXPECT_TRUE(log.Contains("no unlock row 999"));
  EXPECT_EQ(ReportedIds(), (std::vector<int>{3, 2})) << "an entry already held is not reported again";
}

TEST_F(HandbookTest, TheDelayedCardDoesNotDisturbAQueuedCardOnScreen) {
  IllustratedHandbookManager& m = Start();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);  // card 11 on screen
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 505);
  m.DalayShow();
  Tick(10);
  // The delay has run out, but the open card came from the queue itself. Card 2 therefore waits
  // for the close, unlike in the next test, where the open card came from the book.
  EXPECT_EQ(cards, (std::vector<int>{11})) << "card 2 stays behind the open one";
  CloseCard();
  EXPECT_EQ(cards, (std::vector<int>{11, 2}));
  CloseCard();
  EXPECT_TRUE(m.Queue().empty());
}

TEST_F(HandbookTest, ACardFromTheBookNeitherDropsNorBlocksAWaitingCard) {
  IllustratedHandbookManager& m = Start();
  m.UnlockIllustratedHandbookByUnlockType(Way::UnlockPoint, 505);
  m.DalayShow();
  OpenCardFromBook(3);
  CloseCard();  // the player closes the book's card before the delay is over
  // Closing asks the manager for the next card, yet card 2 must stay queued: it has not been shown
  // and its delay is still running.
  EXPECT_EQ(m.Queue(), (std::vector<int>{2}));
  OpenCardFromBook(3);
  // When the delay ends, the manager closes the book's card through the closeCard link. That link
  // calls back into the manager while it is still handling the delay, and card 2 must nevertheless
  // open exactly once.
  Tick(10);
  EXPECT_EQ(cards, (std::vector<int>{3, 3, 2})) << "the book's card gives way to the waiting one";
  EXPECT_TRUE(m.IsFormManager);
  EXPECT_EQ(m.Queue(), (std::vector<int>{2}));
  CloseCard();
  EXPECT_TRUE(m.Queue().empty());
  EXPECT_FALSE(cardOpen);
}

TEST_F(HandbookTest, ViewingClearsTheNewMarkOnceAndTheRecordSurvivesARestart) {
  IllustratedHandbookManager& m = Start();
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  m.UnlockIllustratedHandbookByUnlockType(Way::Get, 1002);
  // In the record true means earned and still new, false means earned and viewed. Viewing
  // therefore turns the value to false and does not remove the key.
  m.SaveUnlockList(11);
  EXPECT_EQ(Stored(), R"({"11":false,"12":true})");
  // Replaces the stored text behind the manager's back, so any write by the next two calls would
  // overwrite the sentinel and be noticed.
  disk.store().SetString(HandbookRecord::kStoreKey, "sentinel");
  m.SaveUnlockList(11);  // already viewed
  m.SaveUnlockList(2);   // not earned
  EXPECT_EQ(Stored(), "sentinel") << "nothing is written";
  // Puts the real record back, since the restart inside Start would otherwise read the sentinel.
  disk.store().SetString(HandbookRecord::kStoreKey, R"({"11":false,"12":true})");
  m.SetIsUnlockIllustratedHandbook(true);

  cards.clear();
  reports.clear();
  // Set directly because CloseCard would ask the manager for the next card, and 12 is still
  // queued.
  cardOpen = false;
  IllustratedHandbookManager& again = Start();
  EXPECT_TRUE(again.IsUnlockIllustratedHandbook());
  const auto& crops = again.GetDataFromType().at(IllustratedHandbookType::Crop);
  EXPECT_TRUE(crops[0]->IsUnlock && !crops[0]->IsShow);
  EXPECT_TRUE(crops[1]->IsUnlock && crops[1]->IsShow);
  EXPECT_FALSE(crops[2]->IsUnlock);
  again.UnlockIllustratedHandbookByUnlockType(Way::Get, 1001);
  EXPECT_TRUE(reports.empty() && cards.empty()) << "items of held entries earn nothing after a restart";
}

TEST_F(HandbookTest, AStoredRecordThatCannotBeReadIsBackedUpAndReadAsEmpty) {
  struct Case {
    const char* text;
    const char* log;
    int held;
  };
  // The third text is an object with one good entry. Key 11 with a bool is kept, the key x and the
  // number 3 are dropped, so one entry is held; the full text is backed up all the same.
  for (const Case& c : {Case{"{not json", "", 0}, Case{"[11]", "is not an object", 0},
                        Case{R"({"11":false,"x":true,"12":3})", "not an entry id with a bool", 1}}) {
    SCOPED_TRACE(c.text);
    disk.store().DeleteAll();
    disk.store().SetString(HandbookRecord::kStoreKey, c.text);
    engine::LogCapture log;
    IllustratedHandbookManager& m = Start();
    EXPECT_EQ(disk.store().GetString(std::string(HandbookRecord::kStoreKey) + ".bak", ""), c.text);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(static_cast<int>(m.Record().Entries().size()), c.held);
  }
}

// Adds a save from before the current version to the handbook fixture. OldSave only fills the
// store; Start then saves it and restarts, which is where the older version is met.
class HandbookMigrationTest : public HandbookTest {
 protected:
  // A player of an older build: past the tutorial, in scene 2 after scene 1.
  void OldSave(const std::string& progress2) {
    engine::SettingsStore& s = disk.store();
    PlayerPastTutorial();
    s.SetInt("Pelmora.Version", 1);
    s.SetString("Pelmora.UnlockScene", "[1,2]");
    s.SetString("LockingData2", progress2);
    disk.host.running = 2;
  }
  // Wraps a comma-separated list of unlock ids into the progress text of scene 2, in the order
  // they were bought.
  static std::string Progress(const std::string& unlocked) {
    return R"({"UnlockedList":[)" + unlocked + R"(],"CurrentLockList":{},"BuildUpgradeList":[],"UnlockBuildingList":[],"stageID":2})";
  }
};

TEST_F(HandbookMigrationTest, AnUpdateAddsTheLastSceneUnlocksEntriesAndKeepsEveryEntryHeld) {
  OldSave(Progress("501,505,503"));
  disk.store().SetString(HandbookRecord::kStoreKey, R"({"11":false,"1":false,"31":false})");
  IllustratedHandbookManager& m = Start();
  EXPECT_TRUE(disk.profile().IsOldPlayer());
  // Row 501 lists 1 and 3, and 1 is already held, so only 3 is added. Row 505 adds 2. Row 503 then
  // finds 2 held and does not earn 11 this way. New entries go to the end, and viewed ones stay
  // viewed.
  EXPECT_EQ(Stored(), R"({"11":false,"1":false,"31":false,"3":true,"2":true})");
  EXPECT_EQ(ReportedIds(), (std::vector<int>{3, 2}));
  EXPECT_TRUE(m.IsUnlockIllustratedHandbook());
  EXPECT_TRUE(disk.store().GetBool(IllustratedHandbookManager::kUnlockKey, false));
  EXPECT_TRUE(m.GetDataFromType().at(IllustratedHandbookType::Image)[0]->IsUnlock) << "a look's entry is kept";
  // The sign after a rebuild comes 5 seconds after the start: nothing is heard at 4.5, and the
  // next half second brings it.
  Tick(4.5);
  EXPECT_TRUE(Signs().empty());
  Tick(0.5);
  EXPECT_EQ(Signs(), (std::vector<bool>{true}));
  EXPECT_TRUE(cards.empty()) << "no card pops up for rebuilt entries";
}

TEST_F(HandbookMigrationTest, NothingToRebuildLeavesTheRecordAsItWas) {
  struct Case {
    const char* name;
    std::optional<std::string> progress;
  };
  for (const Case& c : {Case{"no progress stored", std::nullopt}, Case{"unreadable progress", std::string("{oops")},
                        Case{"entries all held", Progress("502")}}) {
    SCOPED_TRACE(c.name);
    disk.store().DeleteAll();
    OldSave(c.progress.value_or(""));
    if (std::string(c.name) == "entries all held") disk.store().SetString(HandbookRecord::kStoreKey, R"({"3":false})");
    // The fixture lives through all three rounds, so its reports are emptied here and the events
    // heard are cleared at the end of each round.
    reports.clear();
    IllustratedHandbookManager& m = Start();
    // Longer than the 5 seconds the sign takes after a rebuild, so a missing sign is not just a
    // late one.
    Tick(6);
    EXPECT_TRUE(reports.empty());
    if (std::string(c.name) == "entries all held") {
      EXPECT_EQ(Signs(), (std::vector<bool>{false})) << "the dot follows the record: nothing new";
      EXPECT_EQ(Stored(), R"({"3":false})");
      EXPECT_TRUE(m.IsUnlockIllustratedHandbook()) << "a player holding entries has the handbook";
    } else {
      EXPECT_TRUE(Signs().empty());
      EXPECT_EQ(Stored(), "<none>");
      EXPECT_FALSE(m.IsUnlockIllustratedHandbook());
    }
    disk.world.Clear();
  }
}

}  // namespace
}  // namespace game
