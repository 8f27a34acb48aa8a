/*
 * Checks how cooks, cashiers and fishers pick a station, reserve it, charge there and give it up.
 * A poll chooses a free station and marks it as having a worker on the way, the worker walks to
 * its work point, and StartCharged replaces the mark with the charging worker. The fake has no
 * timer, so the test ends the charge with CompleteCharge. Writing to charging or worker directly
 * plays the part of the player.
 */
#include <gtest/gtest.h>

#include "game/characters/mover.h"
#include "game/characters/rest_state.h"
#include "game/characters/station_workers.h"
#include "game/characters/work_state.h"
#include "staff_world_support.h"

namespace game::testing {
namespace {

constexpr const char* kRest = "VornhaleGames.RestState";
constexpr const char* kWork = "VornhaleGames.WorkState";

struct StationWorkers : StaffStreet {
  void SetUp() override {
    StaffStreet::SetUp();
    AddPlace(30001, 30000, NpcBuildingKind::Kitchen, {3, 0, 0});
    AddPlace(30002, 30000, NpcBuildingKind::Kitchen, {-3, 0, 0});
    AddPlace(40001, 40000, NpcBuildingKind::Other, {0, 0, 6});
  }
  // Throws on an unknown id, so a mistyped number fails the test instead of handing back a null
  // place.
  FakePlace& Place(int id) {
    for (auto& p : places)
      if (p->id == id) return *p;
    throw std::runtime_error("no place");
  }
  bool Arrived(Npc& n) { return n.GetMover()->IsMoveEnd(); }
};

TEST_F(StationWorkers, TwoCooksWithTheSameKitchensTakeOneEach) {
  Cooker& a = Hire<Cooker>(401);
  Cooker& b = Hire<Cooker>(402);
  Tick(0.05, 0.05);
  ASSERT_EQ(StateOf(a), kWork);
  ASSERT_EQ(StateOf(b), kWork);
  EXPECT_EQ(a.CurrentGoal()->BuildingId, 30001) << "the first to poll reserves the first kitchen";
  EXPECT_EQ(b.CurrentGoal()->BuildingId, 30002);
  EXPECT_EQ(a.CurrentGoal()->destPoint, (engine::Vec3{3, 0, 1})) << "the kitchen's work position";
  EXPECT_TRUE(Place(30001).onTheWay && Place(30002).onTheWay);

  ASSERT_TRUE(TickUntil([&] { return Place(30001).charging == &a; }));
  EXPECT_FALSE(Place(30001).onTheWay) << "charging clears the reservation";
  Place(30001).CompleteCharge();
  Tick(1);
  EXPECT_EQ(StateOf(a), kWork) << "a cook stays at its station";
  ASSERT_TRUE(a.CurrentGoal());

  // A third cook finds every kitchen worked and keeps resting.
  ASSERT_TRUE(TickUntil([&] { return Place(30002).charging == &b; }));
  Place(30002).CompleteCharge();
  // Row 401 lists both kitchens, and each now has a worker set, so CanEnterCharged is false for
  // both.
  Cooker& c = Hire<Cooker>(401);
  Tick(1);
  EXPECT_EQ(StateOf(c), kRest);
}

TEST_F(StationWorkers, PlayerTakingTheKitchenOverSendsTheCookToRest) {
  Cooker& a = Hire<Cooker>(401);
  ASSERT_TRUE(TickUntil([&] { return Place(30001).charging == &a; }));
  Place(30001).CompleteCharge();
  Tick(0.5);
  // Occupancy is compared by address alone, so the address of any object that is not the cook can
  // stand for the player.
  int player = 0;
  Place(30001).worker = &player;  // the player's charging there completed
  // One frame is enough: a working cook notices the loss of its station without waiting for a rest
  // poll.
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(a), kRest);
  EXPECT_EQ(a.CurrentGoal(), nullptr) << "the station goal is dropped";
  // Once the player has left, the cook's next poll returns it to the same kitchen.
  Place(30001).worker = nullptr;
  Tick(0.3, 0.05);
  EXPECT_EQ(StateOf(a), kWork);
  EXPECT_EQ(a.CurrentGoal()->BuildingId, 30001);
}

TEST_F(StationWorkers, StationTakenOnArrivalKeepsItsReservation) {
  Cooker& a = Hire<Cooker>(401);
  Tick(0.05, 0.05);
  ASSERT_EQ(StateOf(a), kWork);
  int player = 0;  // the player charging there
  // With charging set, CanEnterCharged turns false while the cook is still walking, so on arrival
  // it does not get to StartCharged, which would have cleared the mark.
  Place(30001).charging = &player;
  ASSERT_TRUE(TickUntil([&] { return StateOf(a) == kRest; }));
  EXPECT_TRUE(Place(30001).onTheWay) << "no other worker reserves it meanwhile";
  EXPECT_EQ(a.CurrentGoal(), nullptr);
  EXPECT_EQ(Place(30001).charging, &player);
}

TEST_F(StationWorkers, CookListLeavesOutWhatIsNotAKitchenAndSkipsLockedOnes) {
  locked = {30001, 30002};
  Cooker& b = Hire<Cooker>(402);
  Tick(1);
  EXPECT_EQ(StateOf(b), kRest);
  // Table 40001 is on row 402's list and is not locked, so only its kind keeps the cook away from
  // it.
  EXPECT_FALSE(Place(40001).onTheWay) << "a table on a cook's list is never a station";
  locked = {30001};
  Tick(0.3, 0.05);
  ASSERT_EQ(StateOf(b), kWork);
  EXPECT_EQ(b.CurrentGoal()->BuildingId, 30002);
}

TEST_F(StationWorkers, CashierWalksAtFourAndTakesTheFirstFreeRegister) {
  AddPlace(50001, 50000, NpcBuildingKind::CashRegister, {6, 0, 0});
  AddPlace(50002, 50000, NpcBuildingKind::CashRegister, {6, 0, 4});
  locked = {50001};
  Cashier& c = Hire<Cashier>(501, 9);
  c.InitData();
  // Hired at speed 9, so the 4 can only come from InitData.
  EXPECT_FLOAT_EQ(c.Speed(), 4);
  Tick(0.05, 0.05);
  ASSERT_EQ(StateOf(c), kWork);
  EXPECT_EQ(c.CurrentGoal()->BuildingId, 50002);
  ASSERT_TRUE(TickUntil([&] { return Place(50002).charging == &c; }));
  // The register stands at {6, 0, 4} and its work point is one unit further along z.
  EXPECT_LE(engine::Distance(c.GetRoot()->position(), {6, 0, 5}), 0.2f) << "charges at the register's work point";
}

TEST_F(StationWorkers, FisherOnlyReservesUnlockedPiers) {
  AddPlace(20001, 20000, NpcBuildingKind::FishingPier, {-6, 0, 0});
  AddPlace(20002, 20000, NpcBuildingKind::FishingPier, {-6, 0, 4});
  Fisher& f = Hire<Fisher>(801);
  // Kitchen 30001 is in the list to show that unlocked buildings of another kind are passed over.
  // Pier 20002 exists and is free, but is not listed yet.
  unlockOrder = {30001, 20001};
  Place(20001).onTheWay = true;  // someone else is walking there
  Tick(1);
  EXPECT_EQ(StateOf(f), kRest) << "the other pier is not unlocked yet";
  unlockOrder = {30001, 20001, 20002};
  Tick(0.3, 0.05);
  ASSERT_EQ(StateOf(f), kWork);
  EXPECT_EQ(f.CurrentGoal()->BuildingId, 20002);
}

}  // namespace
}  // namespace game::testing
