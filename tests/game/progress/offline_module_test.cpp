/*
 * Checks what scenes earn while the player is elsewhere or the game is closed. The fixture hands
 * the module singleton an in-memory store and hooks that read the fixture's own fields, so a test
 * shapes progress, clock and multipliers by changing those fields. A test usually writes a saved
 * record, calls Init to turn time away into awards, then feeds Update by the second. With a gain
 * of 10, a full minute is worth 10.
 */
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"
#include "game/progress/offline_module.h"

namespace game {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class OfflineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old store is destroyed by this assignment while the module still points at it, so Link
    // has to follow before the module is used again. AbsenceTable calls SetUp once per row for a
    // fresh store.
    store = engine::SettingsStore::Open(":memory:").store;
    ASSERT_TRUE(store);
    Link();
  }
  // The module on the test's store and hooks (again after a restart).
  void Link() {
    m().SetStore(store.get());
    OfflineLinks& l = m().Links();
    l.unlockedScenes = [this] { return unlocked; };
    l.currentSceneId = [this] { return current; };
    // An unknown scene gives nullopt rather than 0: it marks a scene without progress, which loses
    // even a stored award.
    l.lastOfflineGain = [this](int scene, bool) -> std::optional<float> {
      auto it = gains.find(scene);
      if (it == gains.end()) return std::nullopt;
      return it->second;
    };
    l.offlineAdditive = [this](int scene) { return mult.count(scene) ? mult[scene] : 1.0f; };
    l.now = [this] { return now; };
  }
  OfflineModule& m() { return OfflineModule::Instance(); }
  // Has to run before Init, which reads this record.
  void Stored(std::map<int, std::int64_t> stamps, std::map<int, float> awards) {
    OfflineData d{std::move(stamps), std::move(awards)};
    store->SetString("OfflineData", engine::json::Dump(d.ToJson()));
  }
  // The two arguments differ on purpose: sixty calls must make one earning step, so the 1.0f is
  // what counts as seconds. Counting the 2.0f would give two steps.
  void Minutes(int n) {
    for (int i = 0; i < n; ++i)
      for (int f = 0; f < 60; ++f) m().Update(2.0f, 1.0f);
  }
  std::unique_ptr<engine::SettingsStore> store;
  std::vector<int> unlocked{1, 2};
  int current = 1;
  std::map<int, float> gains{{1, 10}, {2, 10}};
  std::map<int, float> mult;
  std::int64_t now = kNow;
};

// Whole minutes count: 59 s earn 0 and 61 s earn 10. In the fourth row an hour adds 600 to 2900,
// and the sum is cut to 3000.
TEST_F(OfflineTest, AbsenceTable) {
  struct Case {
    std::int64_t away;
    float stored;
    float want;
  };
  const Case cases[] = {
      {59, 0, 0},         {61, 0, 10},          {6 * 3600, 0, 3000},  // 5 h count, the cap is 300 gains
      {3600, 2900, 3000}, {-3600, 120, 120},                          // clock set back keeps the award
      {0, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    SetUp();
    Stored({{2, kNow - c.away}}, {{2, c.stored}});
    m().Init();
    EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), c.want);
  }
}

TEST_F(OfflineTest, ScenesWithoutProgressEarnNothing) {
  gains.erase(2);
  Stored({{1, kNow - 600}, {2, kNow - 600}}, {{2, 40}});
  m().Init();
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(1), 100);  // the current scene earns while closed
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 0);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(7), 0);
}

TEST_F(OfflineTest, InPlayAccrualOfOtherScenesWithAMultiplier) {
  mult[2] = 1.5f;
  unlocked = {1, 2, 3};
  gains[3] = 10;
  Stored({{1, kNow}, {2, kNow}}, {{2, 2990}});
  m().Init();
  Minutes(1);  // scene 3 has no entry yet: it starts at 0
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(1), 0);
  // Scene 2 earns 10 * 1.5 = 15 a minute. 2990 is below the cap, so the whole 15 is added; unlike
  // the award Init computes, the result is not cut back to 3000.
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 3005);  // tested before the addition
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(3), 0);
  // The getter returns 0 for a missing entry too, so the map is asked directly.
  EXPECT_EQ(m().OffLineAward().count(3), 1u);
  Minutes(1);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 3005);  // above the cap now
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(3), 10);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(1), 0);  // the played scene earns nothing
}

TEST_F(OfflineTest, FiftyNineSecondsOfPlayIsNoStep) {
  Stored({{2, kNow}}, {});
  m().Init();
  Minutes(1);  // creates the entry of scene 1
  for (int i = 0; i < 59; ++i) m().Update(1, 1);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 10);
  m().Update(1, 1);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 20);
}

TEST_F(OfflineTest, ReceiveAwardTruncatesAndZeroes) {
  Stored({{2, kNow}}, {{2, 125.9f}});
  m().Init();
  EXPECT_EQ(m().ReceiveAward(2), 125);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 0);
  EXPECT_EQ(m().ReceiveAward(2), 0);
  EXPECT_EQ(m().ReceiveAward(9), 0);
}

TEST_F(OfflineTest, ACollectedAwardIsStoredAtOnceSoARestartCannotPayItAgain) {
  unlocked = {1, 2, 3};
  gains[3] = 10;
  Stored({{2, kNow}, {3, kNow}}, {{2, 125.9f}, {3, 40}});
  m().Init();
  // Scene 2 goes from 125.9 to 135.9 and pays 135. Scene 3 reaches 50 in memory while its record
  // stays at 40 with the old stamp, so the restart at kNow + 60 counts that same minute as absence
  // and arrives at 50 again. Scene 2 was stamped at kNow + 30, and 30 s earn nothing.
  Minutes(1);  // in play scenes 2 and 3 earn 10 more each, not yet saved
  now = kNow + 30;
  EXPECT_EQ(m().ReceiveAward(2), 135);
  EXPECT_EQ(store->GetString("OfflineData", ""),
            "{\"OfflineTimeDic\":{\"2\":1800000030,\"3\":1800000000},\"OffLineAward\":{\"2\":0.0,\"3\":40.0}}")
      << "the taken scene zeroed and stamped now, the others as last saved";
  // The game is killed here and starts again half a minute later.
  OfflineModule::ResetForTests();
  Link();
  now = kNow + 60;
  m().Init();
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 0);
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(3), 50);
}

TEST_F(OfflineTest, SaveStampsEveryUnlockedSceneAndKeepsTheAwards) {
  Stored({{2, kNow - 120}}, {});
  m().Init();
  now = kNow + 5;
  m().Save();
  const std::string text = store->GetString("OfflineData", "");
  EXPECT_EQ(text, "{\"OfflineTimeDic\":{\"1\":1800000005,\"2\":1800000005},\"OffLineAward\":{\"2\":20.0}}");
  // A new empty store receives only the saved text. The clock equals the saved stamps, so no time
  // has passed and the 20 must come from the record itself.
  SetUp();
  store->SetString("OfflineData", text);
  now = kNow + 5;
  m().Init();
  EXPECT_FLOAT_EQ(m().GetSceneOfflineAward(2), 20);
}

TEST_F(OfflineTest, ABrokenRecordIsBackedUpAndStartsEmpty) {
  store->SetString("OfflineData", "{\"OfflineTimeDic\":[1,2]}");
  m().Init();
  EXPECT_TRUE(m().OffLineAward().empty());
  EXPECT_TRUE(store->HasKey("OfflineData.bak"));
}

}  // namespace
}  // namespace game
