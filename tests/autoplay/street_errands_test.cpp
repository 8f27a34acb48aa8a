#include "autoplay/street_errands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/steering.h"
#include "autoplay/tapper.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace autoplay {
namespace {

constexpr int kInstalment = StreetErrands::kWonderInstalment;

// The second street with the wonder's pay pad on show, the chef across the street.
struct AutoplayWonderErrands : ::testing::Test {
  engine::Engine engine;
  Tapper tapper{engine::Input::Of(engine)};
  StreetErrands errands;
  View v;
  void SetUp() override {
    v.player = {20, 0, 20};
    v.sceneId = 2;
    v.errands.wonderPad = engine::Vec3{0, 0, -5};
    v.errands.wonderDue = 15000;
  }
};

TEST(AutoplayWonderPad, PaysTheWholeRestAnyTimeAndInstalmentsOnlyOnABoughtOutStreet) {
  struct Case {
    int cash, due;
    bool boughtOut;
    bool worth;
  };
  const Case cases[] = {
      {15000, 15000, false, true},             // the whole rest in hand, pads or not
      {20000, 750, false, true},               // the last bit of a partly paid pad
      {14000, 15000, false, false},            // pads still to buy come first
      {14000, 15000, true, true},              // nothing else to buy: pay in what is held
      {kInstalment, 15000, true, true},
      {kInstalment - 1, 15000, true, false},   // a handful of coins is not worth the walk
      {kInstalment - 1, kInstalment - 1, false, true},  // unless it pays the wonder off
      {0, 15000, true, false},
      {-50, 15000, true, false},
      {50000, 0, true, false},                 // paid off: nothing due
  };
  for (const Case& c : cases)
    EXPECT_EQ(WonderVisitWorthIt(c.cash, c.due, c.boughtOut), c.worth) << c.cash << " " << c.due << " " << c.boughtOut;
}

// The street counts as bought out only after its pads have been gone a while: a bought pad's
// successors show a moment after it, and the cash is meant for them.
TEST_F(AutoplayWonderErrands, AnInstalmentWaitsUntilNoPadHasShownForAWhile) {
  v.cash = 5000;
  auto listed = [&](double now) {
    const std::vector<engine::Vec3> due = errands.Due(v, now);
    const bool inDue =
        std::any_of(due.begin(), due.end(), [&](const engine::Vec3& at) { return Flat(at, *v.errands.wonderPad) < 0.1f; });
    EXPECT_EQ(inDue, errands.WonderErrand(v, now).has_value());
    return inDue;
  };
  v.pads = {{2009, {12, 0, -1}, 7000}};
  errands.Frame(v, 100, tapper);
  EXPECT_FALSE(listed(100)) << "a pad is on offer";
  v.pads.clear();
  EXPECT_FALSE(listed(100 + StreetErrands::kBoughtOutSeconds - 1));
  errands.Frame(v, 100 + StreetErrands::kBoughtOutSeconds - 1, tapper);
  EXPECT_TRUE(listed(100 + StreetErrands::kBoughtOutSeconds));
  v.cash = kInstalment - 1;
  EXPECT_FALSE(listed(200));
}

// Standing on the pad, every drop of the chef's cash is what the pad took, up to the frame the
// paid-off pad gives way to the monument and its panel pad.
TEST_F(AutoplayWonderErrands, CountsTheCashPaidInAndThePadGivingWay) {
  v.player = *v.errands.wonderPad;
  v.errands.wonderDue = 1000;
  v.cash = 3000;
  double now = 10;
  errands.Frame(v, now, tapper);
  v.cash = 2250;
  v.errands.wonderDue = 250;
  errands.Frame(v, now += 0.1, tapper);
  // Paid off: the pad hides; the staged unlock shows the panel pad only when the camera is there.
  v.cash = 2000;
  v.errands.wonderPad.reset();
  errands.Frame(v, now += 0.1, tapper);
  errands.Frame(v, now += 1, tapper);
  EXPECT_EQ(errands.Tally().wondersBought, 0);
  v.errands.wonderPanelPad = engine::Vec3{2, 0, -5};
  errands.Frame(v, now += 0.1, tapper);
  const ErrandTally& t = errands.Tally();
  EXPECT_EQ(t.wonderVisits, 1);
  EXPECT_EQ(t.wonderPaid, 1000);
  EXPECT_EQ(t.wondersBought, 1);
  // A look at what the cash bought is an errand as pressing as the payment was.
  ASSERT_TRUE(errands.WonderErrand(v, now));
  EXPECT_LT(Flat(*errands.WonderErrand(v, now), *v.errands.wonderPanelPad), 0.1f);
}

// A street whose wonder is owned already shows only its panel pad: nothing was bought there, also
// after the pay pad was seen on another street.
TEST_F(AutoplayWonderErrands, AnOwnedWonderMetOnAnotherStreetIsNoPurchase) {
  errands.Frame(v, 1, tapper);
  v.sceneId = 3;
  v.errands.wonderPad.reset();
  v.errands.wonderPanelPad = engine::Vec3{2, 0, -5};
  errands.Frame(v, 2, tapper);
  EXPECT_EQ(errands.Tally().wondersBought, 0);
  EXPECT_FALSE(errands.WonderErrand(v, 2)) << "its panel waits for a quiet moment";
}

}  // namespace
}  // namespace autoplay
