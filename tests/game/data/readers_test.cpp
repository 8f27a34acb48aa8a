/*
 * Checks the functions that turn table rows into game values: lookups by scene or level, weighted
 * and ranged draws, split lists, points and prices. Tests that need a table load tab-separated
 * rows through Tables; others fill a row struct by hand and set just the cells the reader uses.
 * Draws are checked with fixed numbers where a Pick function takes one, and otherwise by repeating
 * them with a seeded generator and looking at which values turn up. Bad cells and missing rows are
 * expected to give an empty or fallback result, in some cases with a log line.
 */
#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <set>
#include <random>

#include "engine/log.h"
#include "game/data/activity_readers.h"
#include "game/data/item_readers.h"
#include "game/data/stage_readers.h"
#include "game/data/table_test_util.h"
#include "game/data/text_readers.h"

namespace game {
namespace {

using testing::Tables;

// 24 unlock columns: id, scene, prefab, next, GuestNum, GuestID, the six prices.
std::string UnlockRow(int id, const std::string& prefab, int guests, const std::string& guestIds,
                      const std::string& sunbath = "100", const std::string& bigEater = "100") {
  // The cells follow the column order of the table, so a new column has to be added at its own
  // place. The two prices are passed as text so that a test can also put in something that is not
  // a number.
  return std::to_string(id) + "\tpad\t1\t1\t1|0|2\t1\t0\t" + prefab + "\t\t\t\t10\ticon\t" + std::to_string(guests) + "\t" +
         guestIds + "\t\t1.5\t30\t25\t50\t" + sunbath + "\t60\t\t" + bigEater;
}

TEST(StageReaders, ThiefPointDraw) {
  const int32_t weights[] = {3, 7};
  // The draw is compared with the running total of the weights: 0 to 2 fall below 3 and give the
  // first point, 3 to 9 fall below 10 and give the second.
  for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(PickThiefPointIndex(weights, draw), draw < 3 ? 0u : 1u) << draw;
  const int32_t shortWeights[] = {2, 3};  // adds up to 5: draws 5 to 9 fall back to the first point
  for (int draw = 0; draw < 10; ++draw)
    EXPECT_EQ(PickThiefPointIndex(shortWeights, draw), (draw >= 2 && draw < 5) ? 1u : 0u) << draw;

  TBStageBase stage;
  stage.ThiefFlushed = "A|B";
  stage.ThiefProbability = "3|7";
  std::mt19937 rng(7);
  // The map keeps views and not copies, so the counts are read before ThiefFlushed is assigned
  // again below.
  std::map<std::string_view, int> seen;
  // With weights 3 and 7, about 60 of 200 draws should give A, so the bound of 20 leaves a wide
  // margin.
  for (int i = 0; i < 200; ++i) ++seen[*DrawThiefPoint(stage, rng)];
  EXPECT_GT(seen["A"], 20);
  EXPECT_GT(seen["B"], seen["A"]);
  stage.ThiefFlushed = "";
  EXPECT_FALSE(DrawThiefPoint(stage, rng));
}

TEST(StageReaders, UnlockRowsOfAScene) {
  Tables t;
  const auto& unlocks = t.Load<TBUnlockBase>({UnlockRow(1, "3011001|4011001", 6, "1|2"), UnlockRow(2, "", 4, ""),
                                              UnlockRow(3, "0", 4, "3"), UnlockRow(4, "11002|11003", 2, "")});
  EXPECT_EQ(ValidUnlocksOfScene(unlocks, 1).size(), 2u) << "empty and \"0\" targets are not counted";
  EXPECT_EQ(UnlockTargets(*unlocks.GetRow(4)), (std::vector<int32_t>{11002, 11003}));
  EXPECT_EQ(UnlockPosition(*unlocks.GetRow(1)), (engine::Vec3{1, 0, 2}));

  const int32_t bought[] = {1, 2};
  EXPECT_EQ(CustomerLimit(unlocks, bought), 6) << "6 then 4 leaves 6";
  std::vector<int32_t> kinds;
  ApplyGuestKinds(kinds, *unlocks.GetRow(1));
  ApplyGuestKinds(kinds, *unlocks.GetRow(2));
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2})) << "an empty GuestID keeps the kinds";
  ApplyGuestKinds(kinds, *unlocks.GetRow(3));
  EXPECT_EQ(kinds, (std::vector<int32_t>{3}));

  EXPECT_EQ(LatestUnlockRow(unlocks, bought), unlocks.GetRow(2));
  EXPECT_EQ(LatestUnlockRow(unlocks, {}), nullptr);
  // The 30 and 25 are the fixed price cells in UnlockRow, the same for each row it builds.
  EXPECT_EQ(LatestPrice(unlocks.GetRow(2), UnlockPrice::Salmon), 30);
  EXPECT_EQ(LatestPrice(unlocks.GetRow(2), UnlockPrice::Beer), 25);
}

TEST(StageReaders, EconomyOfTheLatestRow) {
  Tables t;
  // Row 2 has text in its sunbath cell and must still load, because its last price is read below.
  const auto& unlocks = t.Load<TBUnlockBase>({UnlockRow(1, "1", 1, "", "140", "100"), UnlockRow(2, "1", 1, "", "x", "105")});
  EXPECT_EQ(SunbathBasePay(nullptr), 100) << "no bought pad pays from 100";
  EXPECT_EQ(SunbathBasePay(unlocks.GetRow(1)), 140);
  // The 100 is the row's last price. 100 / 6 is 16.67 and 105 / 20 is 5.25, and both are cut down
  // to whole numbers.
  EXPECT_EQ(GroundBillValue(unlocks.GetRow(1), 3), 16) << "100 / (2 x 3)";
  EXPECT_EQ(GroundBillValue(unlocks.GetRow(2), 10), 5) << "105 / 20";
  EXPECT_EQ(GroundBillValue(unlocks.GetRow(1), 0), 0) << "no division by zero";
  EXPECT_EQ(GroundBillValue(nullptr, 3), 0);
}

TEST(StageReaders, FunctionsPairWithTheirValues) {
  TBUnlockBase row;
  row.FunctionType = "1|2|1";
  row.TypeValues = "2|9";
  ASSERT_EQ(UnlockFunctions(row).size(), 2u) << "the third code has no value";
  // The pairs are (1, 2) and (2, 9). Only code 1 opens a scene, so the 9 is left out.
  EXPECT_EQ(ScenesOpenedBy(row), (std::vector<int32_t>{2}));
  row.FunctionType = "";
  EXPECT_TRUE(UnlockFunctions(row).empty());
}

TEST(StageReaders, LevelRowsAndEffects) {
  Tables t;
  const auto& builds = t.Load<TBBuildUpgradeBase>({"1\tk\ti\t300\t400\tK1\tC1\t2\t1\t0\t6\t\t1\t",
                                                    "2\tk\ti\t300\t400\tK2\tC2\t3\t2\t0\t8\t\t1\tfx1|fx2",
                                                    "3\tk\ti\t300\t400\tK9\tC9\t3\t2\t0\t8\t\t2\t"});
  EXPECT_EQ(FindBuildLevelRow(builds, 1, 300, 2)->Id, 2);
  EXPECT_EQ(FindBuildLevelRow(builds, 2, 300, 2)->Id, 3) << "only the scene's rows";
  // Rows 2 and 3 have a 3 in the column just before the level, so finding nothing here shows that
  // the level column is the one compared.
  EXPECT_EQ(FindBuildLevelRow(builds, 1, 300, 3), nullptr);
  EXPECT_EQ(EffectNames(builds.GetRow(1)->Effects).size(), 0u);
  EXPECT_EQ(EffectNames(builds.GetRow(2)->Effects).size(), 2u);
  const auto& roles = t.Load<TBCharacterUpgradeBase>({"1\tp\ti\t1\t1\t4\t4.5\t2\t1\t3\t0\t1\t"});
  EXPECT_FLOAT_EQ(FindCharacterLevelRow(roles, 1, 1, 1)->Speed, 4.5f);
  EXPECT_EQ(FindCharacterLevelRow(roles, 1, 4, 1), nullptr);
}

TEST(StageReaders, WonderPropertyArray) {
  Tables t;
  const auto& wonders = t.Load<TBWonder>({"1\tw\t4001\t2\t0.05\t0.1\t0.02\tu\ts\t5000.7"});
  const TBWonder& w = *wonders.GetRow(1);
  // GetBuffScale counts from 1 and GetBuffScaleAt from 0: id 2 is the second scale, 0.1, and index
  // 0 is the first, 0.05. Valid ids are therefore 1 to 3 and valid indexes 0 to 2.
  EXPECT_FLOAT_EQ(*w.GetBuffScale(2), 0.1f);
  EXPECT_FLOAT_EQ(*w.GetBuffScaleAt(0), 0.05f);
  EXPECT_EQ(w.BuffScaleCount(), 3);
  // The capture has to exist before the failing calls, or their messages would not be in it.
  engine::LogCapture log;
  EXPECT_FALSE(w.GetBuffScaleAt(3));
  EXPECT_TRUE(log.Contains("GetBuffScaleAt with invalid index '3'."));
  EXPECT_FALSE(w.GetBuffScale(4));
  EXPECT_TRUE(log.Contains("GetBuffScale with invalid id '4'."));
}

TEST(ItemReaders, ItemRoutePropertyArray) {
  Tables t;
  const auto& routes = t.Load<TBItemRoute>({"1\t1\ta\t5\tb\tx\tc\ty"});
  // The designs take every other cell from the third on: a, b and c, with 5, x and y between them.
  // Id 3 is c, while index 1 is b.
  EXPECT_EQ(routes.GetRow(1)->GetDesign(3), "c");
  EXPECT_EQ(routes.GetRow(1)->GetDesignAt(1), "b");
  engine::LogCapture log;
  EXPECT_FALSE(routes.GetRow(1)->GetDesignAt(-1));
  EXPECT_TRUE(log.Contains("GetDesignAt with invalid index '-1'."));
}

TEST(ItemReaders, SourcesPointsAndOrders) {
  Tables t;
  const auto& plays = t.Load<TBSpecialPlay>({"1\tbig fish\t2003\t2\t60\t0\t1\t0\t0\t120\ti"});
  TBItemBase fish, bigFish;
  fish.ProductFromBuilding = "20000";
  bigFish.ProductFromBuilding = "1";
  // The only play has id 1, which fits the source "1" but not "20000".
  EXPECT_FALSE(IsSuppliedBySpecialPlay(fish, plays));
  EXPECT_TRUE(IsSuppliedBySpecialPlay(bigFish, plays));

  TBCharacterBase staff;
  staff.StayPoint = "1|2";
  EXPECT_EQ(StayPointOrOrigin(staff), engine::Vec3{}) << "two parts rest at the origin";
  staff.StayPoint = "1|2|3";
  EXPECT_EQ(StayPointOrOrigin(staff), (engine::Vec3{1, 2, 3}));

  std::mt19937 rng(3);
  TBNpcBase guest;
  guest.ChecklistNum = "2|2";
  // With equal bounds there is no number below the excluded maximum, so the minimum itself is
  // expected.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawOrderCount(*OrderCountRange(guest), rng), 2);
  guest.ChecklistNum = "1|3";
  std::set<int32_t> counts;
  for (int i = 0; i < 100; ++i) counts.insert(DrawOrderCount(*OrderCountRange(guest), rng));
  EXPECT_EQ(counts, (std::set<int32_t>{1, 2})) << "max excluded";

  TBCharacterBase viewer;
  viewer.BaseOutFit = "Viewer_A|Viewer_B";
  std::set<std::string_view> outfits;
  for (int i = 0; i < 50; ++i) outfits.insert(DrawOutfit(viewer, rng));
  EXPECT_EQ(outfits.size(), 2u);
}

TEST(ItemReaders, FirstSkinSheetWins) {
  Tables t;
  const auto& sheets = t.Load<TBSkinSheet>({"1\tGuest\tA|B", "2\tGuest\tC", "3\tOther\tD"});
  // Rows 1 and 2 share the name, so a lookup by name does not reach row 2.
  EXPECT_EQ(FindSkinSheet(sheets, "Guest")->Id, 1);
  EXPECT_EQ(FindSkinSheet(sheets, "None"), nullptr);
}

TEST(ActivityReaders, WeightedFishingDraw) {
  Tables t;
  const auto& fish = t.Load<TBFishing>({"1\t1001\t20000\t10\t8\t1\t0", "2\t1002\t30000\t10\t8\t5\t0",
                                        "3\t1003\t20000\t10\t8\t1\t0", "4\t1004\t20000\t10\t8\t2\t1",
                                        "5\t1005\t40000\t10\t8\t0\t0"});
  std::vector<const TBFishing*> group = FishingGroup(fish, 20000);
  ASSERT_EQ(group.size(), 3u);
  // The group is rows 1, 3 and 4 with weights 1, 1 and 2, so the running totals are 1, 2 and 4:
  // draw 0 gives row 1, draw 1 row 3, and draws 2 and 3 row 4.
  const int32_t expected[] = {1, 3, 4, 4};
  for (int draw = 0; draw < 4; ++draw) EXPECT_EQ(PickFish(group, draw)->Id, expected[draw]) << draw;
  // A draw at or past the total gives null here, unlike PickThiefPointIndex, which falls back to
  // the first point.
  EXPECT_EQ(PickFish(group, 4), nullptr);
  std::mt19937 rng(11);
  std::map<int32_t, int> seen;
  for (int i = 0; i < 400; ++i) ++seen[DrawFish(fish, 20000, rng)->Id];
  // Weight 2 against 1 means about 200 draws against 100, so the order holds with a wide margin.
  EXPECT_GT(seen[4], seen[1]);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(DrawFish(fish, 40000, rng), nullptr) << "weights adding up to 0 give no fish";
  EXPECT_EQ(DrawFish(fish, 50000, rng), nullptr);
}

TEST(ActivityReaders, DanceWineLocusAndMenuBoard) {
  Tables t;
  const auto& dances = t.Load<TBDance>({"1\t60\t50\tf\to\tp", "2\t70\t30\tf\to\tp"});
  // The cell 50 is taken as a share of 100 and not of the 60 next to it.
  EXPECT_FLOAT_EQ(TargetMarkFraction(*dances.GetRow(1)), 0.5f);
  std::mt19937 rng(5);
  std::set<int32_t> ids;
  for (int i = 0; i < 40; ++i) ids.insert(DrawDanceRow(dances, rng)->Id);
  EXPECT_EQ(ids, (std::set<int32_t>{1, 2}));

  TBMakewine wine;
  wine.Item = "1005|1006";
  wine.ItemMin = "2|1";
  wine.ItemMax = "2|3";
  for (int i = 0; i < 30; ++i) {
    auto order = DrawWineOrder(wine, rng);
    ASSERT_TRUE(order);
    // Item, minimum and maximum are matched by position. The first item has 2 and 2, which always
    // gives 2; the second has 1 and 3 with the maximum excluded, which gives 1 or 2.
    EXPECT_EQ((*order)[0], (WineNeed{1005, 2}));
    EXPECT_GE((*order)[1].count, 1);
    EXPECT_LE((*order)[1].count, 2);
  }
  wine.Cdtime = 90.5f;
  EXPECT_EQ(WineTimeLimit(wine), 90);
  wine.Cdtime = 3e38f;
  // Converting a float beyond the int range is undefined in C++, so the limit has to be applied
  // before the conversion.
  EXPECT_EQ(WineTimeLimit(wine), std::numeric_limits<int32_t>::max()) << "a cell past the int range saturates";
  // Two items but a single maximum: the lists no longer match, so no order is drawn and the row is
  // logged.
  wine.ItemMax = "2";
  engine::LogCapture log;
  EXPECT_FALSE(DrawWineOrder(wine, rng));
  EXPECT_TRUE(log.Contains("Makewine row"));

  TBLocus locus;
  locus.Refresh = "2|3";
  std::set<int32_t> sizes;
  for (int i = 0; i < 60; ++i) sizes.insert(*DrawWaveSize(locus, rng));
  // Unlike the order counts, a wave size can reach the upper number of its range.
  EXPECT_EQ(sizes, (std::set<int32_t>{2, 3})) << "max included";

  const auto& tags = t.Load<TBPriceTag>({"1\tBoard\t3011001|3011002\t1\t21001|21003|", "2\tBeerBoard\t1\t2\t21009"});
  EXPECT_EQ(PriceItemIds(*tags.GetRow(1)), (std::vector<int32_t>{21001, 21003})) << "the empty item is skipped";
  EXPECT_EQ(RequiredBuildings(*tags.GetRow(1)).size(), 2u);
  EXPECT_EQ(PriceTagsOfScene(tags, 2).size(), 1u);
}

TEST(ActivityReaders, TutorialStepsTakeSteerRowsByPosition) {
  // Steps 0, 1 and 5 use the row at their own position. Steps 6 and 7 have none, and after that
  // gap the position is one behind: step 8 takes 7 and step 9 takes 8.
  const std::map<int32_t, std::optional<size_t>> expected = {{0, 0}, {1, 1}, {5, 5}, {6, std::nullopt},
                                                             {7, std::nullopt}, {8, 7}, {9, 8}, {10, std::nullopt}};
  for (auto [step, position] : expected) EXPECT_EQ(MainTutorialSteerPosition(step), position) << step;
  Tables t;
  const auto& steer = t.Load<TBSteer>({"50\ta\t1|2|3", "7\tb\t4|5|6", "1007\tc\tbad"});
  EXPECT_EQ(SteerPointAt(steer, 1), (engine::Vec3{4, 5, 6})) << "by file order, not by id";
  // Position 2 exists, but its text is not a point; position 3 is past the last row. Both give an
  // empty result.
  EXPECT_FALSE(SteerPointAt(steer, 2));
  EXPECT_FALSE(SteerPointAt(steer, 3));
}

TEST(TextReaders, LanguagesConstantsCommentsAndHandbook) {
  Tables t;
  const auto& words = t.Load<TBWords>({"65\t视频\tVideo\t\t0"});
  // The last argument picks the language column: 8 reads the first text and 14 the second. A
  // missing id gives an empty text, not an error.
  EXPECT_EQ(WordsTextById(words, 65, 8), "视频");
  EXPECT_EQ(WordsTextById(words, 65, 14), "Video");
  EXPECT_EQ(WordsTextById(words, 66, 14), "");

  const auto& consts = t.Load<TBConst>({"21\tmorning\tm\t6.5", "12\tinv\ti\t30|60", "27\tcanvas\tc\t1|2.5|-1",
                                        "36\tfoods\tf\t21008|21009", "6\tfish\tf\t5"});
  // The cell holds hours: 6.5 x 3600 is 23400 seconds.
  EXPECT_FLOAT_EQ(*ConstFloat(consts, 21) * 3600, 23400.0f);
  EXPECT_EQ(ConstRange(consts, 12), (IntRange{30, 60}));
  EXPECT_EQ(ConstPoint(consts, 27), (engine::Vec3{1, 2.5f, -1}));
  EXPECT_EQ(ConstIntList(consts, 36), (std::vector<int32_t>{21008, 21009}));
  EXPECT_EQ(ConstInt(consts, 6), 5);
  EXPECT_EQ(ConstValue(consts, 99), "");
  // For a missing id the typed reader returns no value, so a caller can tell it from a stored 0,
  // while ConstValue returns an empty text.
  EXPECT_FALSE(ConstInt(consts, 99));

  const auto& comments = t.Load<TBEvaluate>({"1\t5001\t1", "2\t5006\t0", "3\t5002\t1", "4\t5007\t0"});
  auto good = CommentsOfKind(comments, CommentType::Good);
  auto bad = CommentsOfKind(comments, CommentType::Bad);
  ASSERT_EQ(good.size(), 2u);
  ASSERT_EQ(bad.size(), 2u);
  // Rows keep their table order within a kind: the good ones are rows 1 and 3, so index 1 is
  // comment 5002.
  EXPECT_EQ(good[1]->Comments, 5002);
  EXPECT_EQ(bad[0]->Comments, 5006);

  TBarchives entry;
  entry.Iformation = "6201|6202|6203";
  // Three ids are given and two come back: anything after the second is dropped.
  EXPECT_EQ(InformationLines(entry), (std::vector<int32_t>{6201, 6202}));
}

}  // namespace
}  // namespace game
