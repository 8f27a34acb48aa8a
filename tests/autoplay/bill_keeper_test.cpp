/*
 * Checks when the bills on the counter are worth a walk. A table of street states tests the rule
 * by itself, then the planner is asked for its next goal to show that it obeys the rule. Both
 * start from the same street and change only what the case is about.
 */
#include "autoplay/bill_keeper.h"

#include <gtest/gtest.h>

#include "autoplay/planner.h"

namespace autoplay {
namespace {

// A street with a cashier at the register, 600 in cash and two pads: 2000 and the gate's 10000.
View Counter(int bills) {
  View v;
  v.tutorialStep = 10;
  v.cash = 600;
  v.registerBills = bills;
  v.registerStaffed = true;
  v.pads = {{1015, {-12, 0, 1}, 2000}, {1022, {0, 0, -8}, 10000, true}};
  v.spots = {{Place::RegisterPickup, {-2, 0, 0}}, {Place::PierWork, {-9, 0, 7}}};
  return v;
}

TEST(AutoplayBillKeeper, LeavesTheBillsUntilTheCashHasAUse) {
  struct Case {
    const char* what;
    void (*set)(View&);
    bool take;
  };
  // Cases start with 600 in cash and 500 in bills, 1100 together, short of the 2000 pad. Raising
  // the bills to 1400 reaches exactly 2000, so an exact match counts; 9400 likewise just meets the
  // gate's 10000. With 9500 the gate would be covered, but another pad still shows.
  const Case cases[] = {
      {"nothing on the counter", [](View& v) { v.registerBills = 0; }, false},
      {"no cashier makes no difference", [](View& v) { v.registerStaffed = false; }, false},
      {"with the bills the cash still buys nothing", [](View&) {}, false},
      {"with the bills the cash buys the cheapest pad", [](View& v) { v.registerBills = 1400; }, true},
      {"the gate waits while other pads show", [](View& v) { v.pads.erase(v.pads.begin()); v.pads.push_back({1016, {10, 0, 6}, 99999}); v.registerBills = 9500; }, false},
      {"the gate as the last pad", [](View& v) { v.pads.erase(v.pads.begin()); v.registerBills = 9400; }, true},
      {"a pad already paid off is no use", [](View& v) { v.pads = {{1015, {-12, 0, 1}, 0}}; }, false},
      {"the wonder's pad they pay for",
       [](View& v) {
         // 1100 covers the 1000 due, though the cash alone does not.
         v.errands.wonderPad = engine::Vec3{3, 0, 3};
         v.errands.wonderDue = 1000;
       },
       true},
      {"the wonder's pad they do not pay for",
       [](View& v) {
         // 5000 is beyond the 1100, and so are both pads.
         v.errands.wonderPad = engine::Vec3{3, 0, 3};
         v.errands.wonderDue = 5000;
       },
       false},
      {"a shelf lacks a stall's meat and the cash runs low",
       [](View& v) { v.meatWants = {{2017, {-11, 0, 2}, 3, {4, 0, 4}, 0}}; }, true},
      {"a shelf lacks a stall's meat that the cash covers",
       [](View& v) {
         // Cash and bills make 1700, still under the cheapest pad, so only the meat could be a
         // reason, and the cash already covers that.
         v.cash = 1200;
         v.meatWants = {{2017, {-11, 0, 2}, 3, {4, 0, 4}, 0}};
       },
       false},
      {"nothing to buy at all: left lying", [](View& v) { v.pads.clear(); v.registerBills = 19999; }, false},
      {"a pile past the cap", [](View& v) { v.pads.clear(); v.registerBills = 20000; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v = Counter(500);
    // Applied after the defaults, so a case may override the 500 bills.
    c.set(v);
    EXPECT_EQ(BillsWorthTaking(v), c.take);
  }
}

// The planner follows the rule: left bills send the chef to its other work, and the first bill
// that completes a pad's price sends it to the counter.
TEST(AutoplayBillKeeper, ThePlannerWalksToTheCounterOnlyWhenTheBillsAreWorthIt) {
  Planner p;
  View v = Counter(500);
  EXPECT_EQ(p.Next(v, 0).place, Place::PierWork);
  v.registerBills = 1400;
  // A fresh planner, so the goal p has already chosen cannot influence this answer.
  Planner q;
  const Goal& g = q.Next(v, 0);
  EXPECT_EQ(g.kind, Goal::Kind::Spot);
  EXPECT_EQ(g.place, Place::RegisterPickup);
}

}  // namespace
}  // namespace autoplay
