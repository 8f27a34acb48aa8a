#include "autoplay/wine_brewer.h"

#include <gtest/gtest.h>

#include "autoplay/planner.h"
#include "autoplay/steering.h"

namespace autoplay {
namespace {

using engine::Vec3;

// The seaside market's east end: the bucket north of the grape and barley farms.
constexpr Vec3 kBucket{16.5f, 0, -2.2f}, kGrape{13.5f, 0, -5}, kBarley{16, 0, -5};

TEST(AutoplayWine, AMarkerRowReadsAsWhatItStillAsksFor) {
  const struct {
    const char* text;
    std::optional<int> missing;
  } cases[] = {{"0/3", 3}, {"2/3", 1}, {"3/3", 0}, {"4/3", 0}, {"10/12", 2},
               {"", std::nullopt}, {"3", std::nullopt}, {"a/3", std::nullopt}, {"1/", std::nullopt}, {"1/3x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(MissingOfRow(c.text), c.missing) << c.text;
}

// The stand beside a farm faces the bucket and keeps the chef out of the other farm's zone and
// the bucket's, so a take there does not drop or take anything else.
TEST(AutoplayWine, TheFarmStandsFaceTheBucketClearOfTheOtherZones) {
  const std::vector<Vec3> farms{kGrape, kBarley};
  const Vec3 barley = FarmStand(kBarley, kBucket, farms), grape = FarmStand(kGrape, kBucket, farms);
  EXPECT_LT(Flat(barley, kBarley), 1.0f);
  EXPECT_LT(Flat(grape, kGrape), 1.0f);
  EXPECT_GT(barley.z, kBarley.z) << "the side towards the bucket";
  EXPECT_GT(grape.z, kGrape.z) << "the east side would touch the barley farm's zone";
  for (Vec3 stand : {barley, grape}) EXPECT_GE(std::max(std::abs(stand.x - kBucket.x), std::abs(stand.z - kBucket.z)), 1.5f);
}

View Seaside() {
  View v;
  v.tutorialStep = 10;
  v.player = {0, 0, 0};
  WineView w;
  w.bucket = kBucket;
  w.needs = {{1005, 2, 0, Vec3{13.5f, 0, -4}}, {1006, 1, 0, Vec3{16, 0, -4}}};
  v.wine = w;
  return v;
}

const Spot* Find(const View& v, Place p) { return v.Find(p); }

TEST(AutoplayWine, TheChefFetchesOneGoodAtATimeAndDropsWhatItHolds) {
  struct Case {
    const char* what;
    int grapesHeld, barleyHeld;
    bool bucket;
    std::optional<float> farmX;  // which farm's stand, if any
  };
  const Case cases[] = {
      {"empty hands: the first row's farm", 0, 0, false, 13.5f},
      {"one of two grapes: on at the same farm", 1, 0, true, 13.5f},
      {"both grapes: to the bucket, the barley after the drop", 2, 0, true, std::nullopt},
      {"the barley first: to the bucket", 0, 1, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v = Seaside();
    v.wine->needs[0].carried = c.grapesHeld;
    v.wine->needs[1].carried = c.barleyHeld;
    AddWineSpots(v);
    EXPECT_EQ(Find(v, Place::WineBucket) != nullptr, c.bucket);
    const Spot* farm = Find(v, Place::WineFarm);
    ASSERT_EQ(farm != nullptr, c.farmX.has_value());
    if (farm) {
      EXPECT_FLOAT_EQ(farm->at.x, *c.farmX);
    }
  }
  // While it brews, or with nothing on the farms, the chef has nothing to do here.
  View brewing = Seaside();
  brewing.wine->needs.clear();
  brewing.wine->brewing = true;
  AddWineSpots(brewing);
  EXPECT_TRUE(brewing.spots.empty());
  View bare = Seaside();
  for (auto& n : bare.wine->needs) n.farm.reset();
  AddWineSpots(bare);
  EXPECT_TRUE(bare.spots.empty());
}

// The wine waits for the counters: bills and guests come before the farms, which are visited only
// when nothing else is to do; goods in hand go into the bucket first.
TEST(AutoplayWine, TheWineIsDoneWhenNothingIsMoreUrgent) {
  struct Case {
    const char* what;
    int billsOnCounter;
    int grapesHeld;
    bool kitchenLacks;
    int carried;  // goods other than the wine's
    Place expected;
  };
  const Case cases[] = {
      {"bills on the counter first", 3, 0, false, 0, Place::RegisterPickup},
      {"but goods in hand go into the bucket by the farms first", 3, 1, false, 0, Place::WineBucket},
      {"goods for the bucket before the shelf", 0, 1, true, 1, Place::WineBucket},
      {"nothing else: the farm", 0, 0, false, 0, Place::WineFarm},
      {"fish in hand go to the shelf first", 0, 0, true, 2, Place::KitchenShelf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v = Seaside();
    v.spots = {{Place::RegisterPickup, {-2, 0, 0}}, {Place::KitchenShelf, {-1.5, 0, 3}}, {Place::KitchenWok, {0.5, 0, 3.5}}};
    v.registerBills = c.billsOnCounter;
    v.pads = {{2009, {12, 0, -1}, 3}};  // the bills pay for it: they are worth the walk
    v.kitchenLacks = c.kitchenLacks;
    v.carried = c.carried;
    v.wine->needs[0].carried = c.grapesHeld;
    AddWineSpots(v);
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, Goal::Kind::Spot);
    EXPECT_EQ(g.place, c.expected) << PlaceName(g.place);
  }
}

// At the farm the job ends as soon as the chef holds what the row asks for: the spot leaves the
// view, and the chef heads for the bucket.
TEST(AutoplayWine, TheFarmJobEndsWithTheGoodsInHand) {
  Planner p;
  View v = Seaside();
  AddWineSpots(v);
  EXPECT_EQ(p.Next(v, 0).place, Place::WineFarm);
  p.Arrived(1);
  v = Seaside();
  v.wine->needs[0].carried = 2;
  AddWineSpots(v);
  EXPECT_EQ(p.Next(v, 1.2).place, Place::WineBucket) << "at once, not after the least stay";
  EXPECT_TRUE(WineJobDone(Place::WineFarm, 9, 2)) << "a farm that gives nothing is left";
  EXPECT_FALSE(WineJobDone(Place::WineFarm, 3, 2));
}

// Goods the bucket does not take (the chef stood in it already) do not hold the chef there: the
// job is left for a while and the pier's work goes on.
TEST(AutoplayWine, ABucketThatTakesNothingIsLeftForAWhile) {
  Planner p;
  View v = Seaside();
  v.spots = {{Place::PierWork, {-9, 0, 7}}};
  v.wine->needs[0].missing = 1;
  v.wine->needs[0].carried = 1;
  v.wine->needs[1].farm.reset();
  AddWineSpots(v);
  ASSERT_EQ(p.Next(v, 0).place, Place::WineBucket);
  p.Arrived(1);
  EXPECT_EQ(p.Next(v, 3).place, Place::WineBucket) << "the drop gets its moment";
  EXPECT_EQ(p.Next(v, 6).place, Place::PierWork);
  EXPECT_EQ(p.Next(v, 20).place, Place::PierWork);
}

// Farm goods the marker does not ask for are stray: all of them while it shows no rows, else what
// a row lacks less than the hands hold.
TEST(AutoplayWine, GoodsNoRowLacksAreStray) {
  const std::vector<WineView::Need> needs{{1005, 2, 0, std::nullopt}, {1006, 1, 0, std::nullopt}};
  struct Case {
    const char* what;
    bool rowsShown;
    std::vector<int> inHand;
    int stray;
  };
  const Case cases[] = {
      {"what the rows lack", true, {1005, 1005, 1006}, 0},
      {"a grape more than its row lacks", true, {1005, 1005, 1005}, 1},
      {"a good no row names", true, {1007}, 1},
      {"no rows shown: brewing or the wine ready", false, {1005, 1006}, 2},
      {"empty hands", false, {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrayGoods(needs, c.rowsShown, c.inHand), c.stray) << c.what;
}

// Stray goods fill the hands: with a bin on the street they go there before a farm, the pier's
// basket or the fish car; the goods the bucket asks for still go in first. With no bin the chef
// goes on as before (the fish car's pad).
TEST(AutoplayWine, StrayGoodsGoToTheBinFirst) {
  struct Case {
    const char* what;
    int grapesHeld;
    bool bin;
    Goal::Kind kind;
    Place place;  // with Goal::Kind::Spot
  };
  const Case cases[] = {
      {"stray goods: to the bin", 0, true, Goal::Kind::Spot, Place::TrashBin},
      {"asked goods as well: the bucket first", 1, true, Goal::Kind::Spot, Place::WineBucket},
      {"no bin: the fish car", 0, false, Goal::Kind::PlayPad, Place::PierWork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v = Seaside();
    v.spots = {{Place::PierBasket, {-8, 0, 9}}};
    v.pierCatch = 5;
    v.kitchenLacks = true;
    v.tradePads = {{-12, 0, -6}};
    v.wine->needs[0].carried = c.grapesHeld;
    v.wine->stray = 1;
    if (c.bin) v.wine->bin = Vec3{17.2f, 0, -8.45f};
    AddWineSpots(v);
    EXPECT_EQ(Find(v, Place::WineFarm) == nullptr, c.bin) << "a farm only once the hands are emptied";
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, c.kind) << Describe(g);
    if (c.kind == Goal::Kind::Spot) {
      EXPECT_EQ(g.place, c.place) << PlaceName(g.place);
    }
  }
}

}  // namespace
}  // namespace autoplay
