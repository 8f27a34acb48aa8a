#include "autoplay/planner.h"

#include <gtest/gtest.h>

namespace autoplay {
namespace {

using Kind = Goal::Kind;

// A small street: every station built, two pads on show, a little cash.
View Street() {
  View v;
  v.player = {0, 0, 0};
  v.cash = 100;
  v.tutorialStep = 10;
  v.spots = {{Place::PierWork, {-9, 0, 7}},       {Place::PierBasket, {-7, 0, 8}},
             {Place::KitchenShelf, {-1.5, 0, 3}}, {Place::KitchenWok, {0.5, 0, 3.5}},
             {Place::RegisterWork, {-3.5, 0, -1.5}}, {Place::RegisterPickup, {-2, 0, 0}}};
  v.pads = {{1003, {-10, 0, 3}, 120}, {1004, {5, 0, 6}, 80}};
  return v;
}

struct TutorialCase {
  int step;
  Kind kind;
  Place place;
};

TEST(AutoplayPlanner, EachTutorialStepHeadsForItsStation) {
  const TutorialCase cases[] = {
      {2, Kind::Spot, Place::PierWork},     {3, Kind::Spot, Place::PierBasket},
      {4, Kind::Spot, Place::KitchenShelf}, {5, Kind::Spot, Place::KitchenWok},
      {6, Kind::Spot, Place::KitchenWok},   {8, Kind::Spot, Place::RegisterWork},
      {9, Kind::Spot, Place::RegisterPickup},
  };
  for (const TutorialCase& c : cases) {
    SCOPED_TRACE(c.step);
    View v = Street();
    v.tutorialStep = c.step;
    v.cash = 100000;  // every pad affordable, and still none may be chosen
    v.marker = engine::Vec3{-10, 0, 3};  // even a marker lying on a pad does not send it there
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(g.place, c.place);
    EXPECT_TRUE(PadsForbidden(c.step));
  }
}

// A first guest may order more dishes than the first catch makes: with the shelf empty the
// cooking steps send the chef along the supply chain again, or the step never ends.
TEST(AutoplayPlanner, CookingStepsFetchMoreFishWhenTheShelfRunsDry) {
  struct Case {
    int step;
    bool stocked;
    int carried;
    int pierCatch;
    Place expected;
  };
  const Case cases[] = {
      {5, true, 0, 0, Place::KitchenWok},   {6, true, 0, 3, Place::KitchenWok},
      {6, false, 0, 0, Place::PierWork},    {6, false, 0, 2, Place::PierBasket},
      {6, false, 2, 0, Place::KitchenShelf}, {5, false, 0, 0, Place::PierWork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " stocked " << c.stocked << " carried " << c.carried
                                    << " catch " << c.pierCatch);
    View v = Street();
    v.tutorialStep = c.step;
    v.kitchenOrders = true;
    v.kitchenStocked = c.stocked;
    v.kitchenLacks = true;
    v.carried = c.carried;
    v.pierCatch = c.pierCatch;
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, Kind::Spot);
    EXPECT_EQ(g.place, c.expected);
  }
}

TEST(AutoplayPlanner, FirstStepsFollowTheMarkerOntoItsPad) {
  View v = Street();
  v.tutorialStep = 0;
  v.marker = engine::Vec3{5.2f, 0, 6.1f};  // over pad 1004, though 1003 comes first
  Planner p;
  Goal g = p.Next(v, 0);
  EXPECT_EQ(g.kind, Kind::Pad);
  EXPECT_EQ(g.padId, 1004);

  // No pad on show yet: wait at the marker.
  v.pads.clear();
  g = p.Next(v, 1);
  EXPECT_EQ(g.kind, Kind::Marker);
  EXPECT_FLOAT_EQ(g.at.x, 5.2f);
}

TEST(AutoplayPlanner, CleaningStepGoesToTheMarkedSeat) {
  View v = Street();
  v.tutorialStep = 7;
  v.marker = engine::Vec3{2, 0.8f, 1};
  Planner p;
  const Goal& g = p.Next(v, 0);
  EXPECT_EQ(g.kind, Kind::Spot);
  EXPECT_EQ(g.place, Place::DirtySeat);
  EXPECT_FLOAT_EQ(g.at.x, 2);
}

TEST(AutoplayPlanner, StationMissingDuringTutorialMeansStandStill) {
  View v = Street();
  v.tutorialStep = 8;
  v.spots.clear();
  Planner p;
  EXPECT_EQ(p.Next(v, 0).kind, Kind::None);
}

struct FreeCase {
  const char* name;
  void (*set)(View&);
  Kind kind;
  Place place;
  int padId;
};

TEST(AutoplayPlanner, FreePlayTakesTheMostUrgentJob) {
  const FreeCase cases[] = {
      {"cheapest affordable pad first", [](View& v) { v.registerBills = 50; }, Kind::Pad, Place::PierWork, 1004},
      {"bills on the counter that pay for a pad",
       [](View& v) { v.cash = 0; v.registerBills = 80; v.customerAtRegister = true; },
       Kind::Spot, Place::RegisterPickup, 0},
      {"a customer waits at an unstaffed register", [](View& v) { v.cash = 0; v.customerAtRegister = true; },
       Kind::Spot, Place::RegisterWork, 0},
      {"a staffed register needs nobody",
       [](View& v) { v.cash = 0; v.customerAtRegister = true; v.registerStaffed = true; v.kitchenLacks = true; },
       Kind::Spot, Place::PierWork, 0},
      {"goods in hand go to the shelf", [](View& v) { v.cash = 0; v.carried = 3; v.kitchenLacks = true; },
       Kind::Spot, Place::KitchenShelf, 0},
      {"orders waiting, nobody cooking",
       [](View& v) { v.cash = 0; v.kitchenOrders = true; v.kitchenStocked = true; }, Kind::Spot, Place::KitchenWok, 0},
      {"orders, but nothing on the shelf to cook: fish",
       [](View& v) { v.cash = 0; v.kitchenOrders = true; v.kitchenLacks = true; }, Kind::Spot, Place::PierWork, 0},
      {"a catch to carry", [](View& v) { v.cash = 0; v.pierCatch = 3; v.kitchenLacks = true; }, Kind::Spot,
       Place::PierBasket, 0},
      {"nothing to do: fish", [](View& v) { v.cash = 0; }, Kind::Spot, Place::PierWork, 0},
      {"a hired fisher holds the rod: the chef carries his catch",
       [](View& v) { v.cash = 0; v.pierStaffed = true; v.pierCatch = 3; v.kitchenLacks = true; }, Kind::Spot,
       Place::PierBasket, 0},
      {"a hired fisher and nothing to do: wait", [](View& v) { v.cash = 0; v.pierStaffed = true; }, Kind::None,
       Place::PierWork, 0},
      {"a hired fisher and an empty shelf: wait for his catch",
       [](View& v) { v.cash = 0; v.pierStaffed = true; v.kitchenLacks = true; }, Kind::None, Place::PierWork, 0},
      {"a shelf short of beef: the stall's pad",
       [](View& v) { v.cash = 0; v.meatWants = {{2017, {-11, 0, 2}, 3, {4, 0, 4}, 0}}; }, Kind::PlayPad,
       Place::PierWork, 0},
      {"bought meat goes to its shelf",
       [](View& v) {
         v.cash = 0;
         v.carried = 3;
         v.meatWants = {{2017, {-11, 0, 2}, 3, {4, 0, 4}, 3}};
         v.spots.push_back({Place::MeatShelf, {4, 0, 4}});
       },
       Kind::Spot, Place::MeatShelf, 0},
  };
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    View v = Street();
    c.set(v);
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, c.kind);
    if (c.kind == Kind::Spot) {
      EXPECT_EQ(g.place, c.place);
    }
    if (c.kind == Kind::Pad) {
      EXPECT_EQ(g.padId, c.padId);
    }
  }
}

TEST(AutoplayPlanner, LeavesTheWokWhenTheShelfRunsEmpty) {
  View v = Street();
  v.cash = 0;
  v.kitchenOrders = true;
  v.kitchenStocked = true;
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::KitchenWok);
  p.Arrived(0);
  v.kitchenStocked = false;  // the last fish went into the dish; orders still wait
  v.kitchenLacks = true;
  EXPECT_EQ(p.Next(v, 3).place, Place::PierWork);
}

// Seats get dirty one after another: once the marked one is clean the chef goes on to the next,
// instead of standing where the first one was.
TEST(AutoplayPlanner, CleaningFollowsTheNextDirtySeat) {
  View v = Street();
  v.cash = 0;
  v.dirtySeat = true;
  v.spots.push_back({Place::DirtySeat, {4, 0, 0.65f}});
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::DirtySeat);
  p.Arrived(1);
  v.spots.back().at = {2, 0, 1.35f};  // cleaned; a seat across the table is dirty now
  const Goal& g = p.Next(v, 4);
  EXPECT_EQ(g.place, Place::DirtySeat);
  EXPECT_FLOAT_EQ(g.at.x, 2);
  EXPECT_FLOAT_EQ(g.at.z, 1.35f);
  EXPECT_FALSE(p.HasArrived()) << "a new seat is walked to";
}

TEST(AutoplayPlanner, EqualPricesGoToTheEarlierPad) {
  View v = Street();
  v.pads = {{1009, {1, 0, 1}, 80}, {1004, {5, 0, 6}, 80}, {1010, {2, 0, 2}, 800}};
  Planner p;
  EXPECT_EQ(p.Next(v, 0).padId, 1004);
}

// The street is bought out before the player leaves it: the gate's pad waits for the last other
// pad, and once the gate shows the chef walks through it.
TEST(AutoplayPlanner, PaysTheGateLastAndThenWalksThroughIt) {
  View v = Street();
  v.cash = 10000;
  v.pads = {{1021, {-1, 0, -3}, 6000}, {1022, {0, 0, -8}, 5000, true}};
  Planner p;
  EXPECT_EQ(p.Next(v, 0).padId, 1021) << "the dearer pad of the street first";
  v.pads.erase(v.pads.begin());
  EXPECT_EQ(p.Next(v, 1).padId, 1022);
  v.pads.clear();
  v.gate = engine::Vec3{0, 0, -9.6f};
  const Goal& g = p.Next(v, 2);
  EXPECT_EQ(g.kind, Kind::Gate);
  EXPECT_TRUE(NearlyEqual(g.at, *v.gate));
  v.gate.reset();
  EXPECT_NE(p.Next(v, 3).kind, Kind::Gate);
}

TEST(AutoplayPlanner, KeepsFishingUntilTheCatchIsWorthCarrying) {
  View v = Street();
  v.cash = 0;
  v.kitchenLacks = true;
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::PierWork);
  p.Arrived(1);
  v.pierCatch = 1;  // one fish: not yet worth the walk
  EXPECT_EQ(p.Next(v, 5).place, Place::PierWork);
  v.pierCatch = 4;
  EXPECT_EQ(p.Next(v, 6).place, Place::PierBasket);
}

TEST(AutoplayPlanner, StaysAtAStationForItsDwellTimeThenMovesOn) {
  View v = Street();
  v.cash = 0;
  v.customerAtRegister = true;
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::RegisterWork);
  p.Arrived(0);
  v.customerAtRegister = false;
  v.kitchenOrders = true;
  v.kitchenStocked = true;
  EXPECT_EQ(p.Next(v, 1).place, Place::RegisterWork) << "left before the dwell time";
  EXPECT_EQ(p.Next(v, 2.5).place, Place::KitchenWok);
}

TEST(AutoplayPlanner, AffordablePadInterruptsAJobAndIsKeptWhilePaying) {
  View v = Street();
  v.cash = 0;
  v.kitchenOrders = true;
  v.kitchenStocked = true;
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::KitchenWok);
  v.cash = 90;
  ASSERT_EQ(p.Next(v, 1).padId, 1004);
  // Paying: the price drops below the cash of a cheaper pad elsewhere... the pad is kept.
  v.pads.push_back({1020, {0, 0, 9}, 10});
  v.pads[1].price = 40;
  v.cash = 50;
  EXPECT_EQ(p.Next(v, 2).padId, 1004);
  // Paid off: the pad is gone, the next job comes.
  v.pads.erase(v.pads.begin() + 1);
  EXPECT_EQ(p.Next(v, 3).padId, 1020);
}

TEST(AutoplayPlanner, DropsAGoalItCannotReachForAWhile) {
  PlannerTuning t;
  t.giveUpSeconds = 10;
  t.skipSeconds = 20;
  View v = Street();
  v.cash = 0;
  v.dirtySeat = true;
  v.spots.push_back({Place::DirtySeat, {3, 0, 1}});
  v.kitchenOrders = true;
  v.kitchenStocked = true;
  Planner p(t);
  ASSERT_EQ(p.Next(v, 0).place, Place::DirtySeat);
  EXPECT_EQ(p.Next(v, 9).place, Place::DirtySeat);
  EXPECT_EQ(p.Next(v, 10.5).place, Place::KitchenWok) << "never arrived, yet kept";
  p.Arrived(11);
  v.kitchenOrders = false;
  EXPECT_EQ(p.Next(v, 14).place, Place::PierWork) << "the dropped seat came back too soon";
  p.Arrived(14);
  EXPECT_EQ(p.Next(v, 25).place, Place::PierWork);
  EXPECT_EQ(p.Next(v, 31).place, Place::DirtySeat) << "the seat is worth another try later";
}

}  // namespace
}  // namespace autoplay

namespace autoplay {
namespace {

// With nothing pressing the chef takes the fish car's pad, then a play; the fish goes to the
// cutting kitchen before anything else on the free list.
TEST(AutoplayPlanner, IdleChefTakesTheFishThenPlaysAndCarriesTheFishToTheCuttingKitchen) {
  struct Case {
    const char* name;
    int carried;
    bool bigGoods;
    Kind kind;
    engine::Vec3 at;
  };
  const engine::Vec3 tradePad{-12, 0, -6}, stagePad{-2, 0, -10}, cut{-7.5, 0, 2.5};
  const Case cases[] = {
      {"empty hands: the fish pad", 0, false, Kind::PlayPad, tradePad},
      {"hands full: a play instead", 1, false, Kind::PlayPad, stagePad},
      {"holding the fish: the cutting kitchen", 1, true, Kind::Spot, cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = Street();
    v.cash = 0;
    v.spots = {{Place::CutKitchen, cut}};  // no other station needs the chef
    v.carried = c.carried;
    v.carriesBigGoods = c.bigGoods;
    v.tradePads = {tradePad};
    v.playPads = {stagePad};
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_FLOAT_EQ(g.at.x, c.at.x);
  }
  // A used pad leaves the view and the goal ends.
  View v = Street();
  v.cash = 0;
  v.spots = {};
  v.playPads = {stagePad};
  Planner p;
  EXPECT_EQ(p.Next(v, 0).kind, Kind::PlayPad);
  p.Arrived(1);
  v.playPads.clear();
  EXPECT_EQ(p.Next(v, 2).kind, Kind::None);
}

// Cash worth paying into the wonder is spent like a pad's price: before the counters' work, after
// a pad the cash buys outright.
TEST(AutoplayPlanner, WonderPayInComesWithThePadsToBuy) {
  const engine::Vec3 wonder{8, 0, 7.2f};
  struct Case {
    const char* name;
    int cash;
    bool customerWaits;
    Kind kind;
  };
  const Case cases[] = {
      {"a guest at the register waits", 50, true, Kind::PlayPad},
      {"a pad the cash buys comes first", 100, true, Kind::Pad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = Street();
    v.cash = c.cash;
    v.customerAtRegister = c.customerWaits;
    v.wonderErrand = wonder;
    v.errandPads = {wonder};
    Planner p;
    const Goal& g = p.Next(v, 0);
    EXPECT_EQ(g.kind, c.kind);
    if (c.kind == Kind::PlayPad) {
      EXPECT_FLOAT_EQ(g.at.x, wonder.x);
    }
  }
  // Paid in: the pad leaves the errands and the chef goes back to work.
  View v = Street();
  v.cash = 50;
  v.customerAtRegister = true;
  v.wonderErrand = wonder;
  v.errandPads = {wonder};
  Planner p;
  ASSERT_EQ(p.Next(v, 0).kind, Kind::PlayPad);
  p.Arrived(1);
  v.wonderErrand.reset();
  v.errandPads.clear();
  EXPECT_EQ(p.Next(v, 2).place, Place::RegisterWork);
}

// The fish car does not wait: empty hands take its fish even before an affordable pad, and keep
// to it until it is taken.
TEST(AutoplayPlanner, FishCarPadComesBeforeTheNextPurchase) {
  View v = Street();
  v.cash = 100000;
  v.tradePads = {{-12, 0, -6}};
  Planner p;
  EXPECT_EQ(p.Next(v, 0).kind, Kind::PlayPad);
  v.carried = 1;  // a step on: the fish is in hand, the pad still there this frame
  EXPECT_EQ(p.Next(v, 0.1).kind, Kind::PlayPad) << "kept until it is used";
  v.tradePads.clear();
  EXPECT_EQ(p.Next(v, 0.2).kind, Kind::Pad);
}

// Goods no known shelf takes (the seaside's grapes) would keep the chef at the shelf for good.
TEST(AutoplayPlanner, ShelfThatTakesNothingIsLeftForAWhile) {
  View v = Street();
  v.cash = 0;
  v.carried = 5;
  v.kitchenLacks = true;
  v.playPads = {};
  Planner p;
  ASSERT_EQ(p.Next(v, 0).place, Place::KitchenShelf);
  p.Arrived(1);
  EXPECT_EQ(p.Next(v, 2).place, Place::KitchenShelf);
  const Goal& later = p.Next(v, 6);
  EXPECT_FALSE(later.kind == Kind::Spot && later.place == Place::KitchenShelf) << "nothing was taken";
  EXPECT_FALSE(p.Next(v, 20).kind == Kind::Spot && p.Current().place == Place::KitchenShelf) << "and not at once again";
}

// A stall whose meat the cash does not cover opens no purchase; the pad only acts on a fresh step
// onto it, so standing on would starve the kitchens of everything else: the chef fishes meanwhile.
TEST(AutoplayPlanner, PadThatRefusedIsLeftForAWhile) {
  View v = Street();
  v.cash = 10;
  v.kitchenLacks = true;
  v.playPads = {};
  const engine::Vec3 stall{-11, 0, 2};
  v.meatWants = {{2017, stall, 3, {4, 0, 4}, 0}};
  Planner p;
  ASSERT_EQ(p.Next(v, 0).kind, Kind::PlayPad);
  p.Arrived(1);
  EXPECT_EQ(p.Next(v, 2).kind, Kind::PlayPad) << "a moment on the pad first";
  const Goal& later = p.Next(v, 6);
  EXPECT_EQ(later.kind, Kind::Spot);
  EXPECT_EQ(later.place, Place::PierWork);
  EXPECT_NE(p.Next(v, 20).kind, Kind::PlayPad) << "and not at once again";
  p.Arrived(21);
  EXPECT_EQ(p.Next(v, 40).kind, Kind::PlayPad) << "tried again after a spell of fishing: the cash may cover it now";
}

}  // namespace
}  // namespace autoplay
