/*
 * Pins down how the wardrobe record is written to text, read back and turned into a skin prefab
 * name. The reading tests show that each member falls back to its default independently, and the
 * lookup test that an unknown id ends at the default skin with a log entry.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/characters/character_tables.h"
#include "game/characters/cloth_local_data.h"
#include "game/data/table_test_util.h"

namespace game {
namespace {

// JSON keys are strings, so the integer key 10003 is written as "10003" and has to come back as an
// integer.
TEST(ClothLocalData, WritesTheCompactRecordInMemberOrder) {
  ClothLocalData d;
  d.CurrentSkinId = 10002;
  d.UnlockId = {10002};
  d.AdDic[10003] = 1;
  EXPECT_EQ(d.ToText(), R"({"CurrentSkinId":10002,"UnlockId":[10002],"AdDic":{"10003":1}})");
  ClothLocalData back = ClothLocalData::FromText(d.ToText());
  EXPECT_EQ(back.CurrentSkinId, 10002);
  EXPECT_EQ(back.UnlockId, (std::vector<int>{10002}));
  EXPECT_EQ(back.AdDic, (std::map<int, int>{{10003, 1}}));
}

TEST(ClothLocalData, MissingEmptyOrBrokenTextKeepsTheDefaults) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    int skin;
    size_t owned;
    size_t videos;
  };
  // In the last case CurrentSkinId is a string, so it stays 10001, while the valid UnlockId beside
  // it still loads and gives one owned skin.
  for (Case c : {Case{"", 10001, 0, 0}, Case{R"({"CurrentSkinId":10003,"UnlockId":[10003]})", 10003, 1, 0},
                 Case{R"({"AdDic":{"10002":2}})", 10001, 0, 1}, Case{"[1,2]", 10001, 0, 0},
                 Case{"{not json", 10001, 0, 0}, Case{R"({"CurrentSkinId":"x","UnlockId":[10002]})", 10001, 1, 0}}) {
    SCOPED_TRACE(c.text);
    ClothLocalData d = ClothLocalData::FromText(c.text);
    EXPECT_EQ(d.CurrentSkinId, c.skin);
    EXPECT_EQ(d.UnlockId.size(), c.owned);
    EXPECT_EQ(d.AdDic.size(), c.videos);
  }
  EXPECT_TRUE(log.Contains("'CurrentSkinId' has the wrong shape"));
}

TEST(ClothLocalData, UnknownSkinIdWearsTheDefaultSkin) {
  engine::Engine engine;
  testing::Tables tables;
  tables.Load<TBCloth>({"10001\tChef\tc\tchef\t1\t0", "10002\tChef_Sailor\tc\tsailor\t2\t3"});
  SetCharacterTables(CharacterTables::From(tables.Service()));
  engine::LogCapture log;
  ClothLocalData d;
  d.CurrentSkinId = 10002;
  EXPECT_EQ(d.SkinPrefab(), "Chef_Sailor");
  d.CurrentSkinId = 77777;
  EXPECT_EQ(d.SkinPrefab(), "Chef");
  EXPECT_TRUE(log.Contains("no Cloth row with id = 77777"));
  // The global tables were built from the local rows, so they are emptied before the test ends.
  SetCharacterTables({});
}

}  // namespace
}  // namespace game
