/*
 * Drives a carrier through its round: rest, walk to a producer, wait and take, walk to the
 * kitchen, put, and rest again, with a trip to a bin for leftovers. The fake places hold the
 * stock, the lack and the carry flag that the carrier reads and changes. Tests either call GetGoal
 * or Take directly to check one decision, or tick the street until the state machine reaches a
 * named state. A goal links the steps: its State and BuildingId say what the carrier does next and
 * where.
 */
#include <gtest/gtest.h>

#include "game/characters/carrier.h"
#include "game/characters/carrier_states.h"
#include "game/characters/mover.h"
#include "staff_world_support.h"

namespace game::testing {
namespace {

constexpr const char* kRest = "VornhaleGames.RestState";
constexpr const char* kWalk = "VornhaleGames.WalkState";
constexpr const char* kWait = "VornhaleGames.WaitState";
constexpr const char* kDiscard = "VornhaleGames.DiscardState";
constexpr int kFarmType = 10000;

struct Carriers : StaffStreet {
  void SetUp() override {
    StaffStreet::SetUp();
    grill = &AddPlace(30001, 30000, NpcBuildingKind::Kitchen, {0, 0, 6});
    drink = &AddPlace(30002, 30000, NpcBuildingKind::Kitchen, {4, 0, 6});
    farm = &AddPlace(10001, kFarmType, NpcBuildingKind::Farm, {-6, 0, 0});
    productType[kFish] = kFarmType;
  }
  // Makes a place report a lack until a test resets it. The callback writes the place's
  // carryTarget, so tests can see when the carrier claims and releases the shelf; `weight` is the
  // urgency used to rank buildings.
  void Lack(FakePlace& p, int item, int num, int weight = 100) {
    NpcLack lack;
    lack.IsLack = true;
    lack.ItemId = item;
    lack.LackNum = num;
    lack.NeedNum = 10;
    lack.SetCarryTarget = [&p](bool on) { p.carryTarget = on; };
    p.lack = lack;
    p.weight = weight;
  }
  Carrier& HireCarrier(int capacity) {
    Carrier& c = Hire<Carrier>(301);
    c.Capacity = capacity;
    return c;
  }
  // The trash bin's zone: the carrier's items are thrown away, then its Discard.
  void EnterBin(Carrier& c) {
    for (auto& item : c.GetAllItems()) c.DestroyItem(item);
    c.GetAllItems().clear();
    c.Discard();
  }
  FakePlace* grill = nullptr;
  FakePlace* drink = nullptr;
  FakePlace* farm = nullptr;
};

TEST_F(Carriers, OneTakeStopsAtTheLackOrTheCapacity) {
  struct Case {
    int lacking, carried;
    int state;
  };
  // With capacity 4, lacking 2 takes 2, and lacking 9 stops at 4; both finish the taking, so the
  // goal moves to state 1 and points at the kitchen. Lacking 6 also aims for 4 but finds only 3 in
  // stock, so the goal stays in state 0 at the farm.
  for (Case k : {Case{2, 2, 1}, Case{9, 4, 1}, Case{6, 3, 0}}) {
    SCOPED_TRACE(k.lacking);
    farm->stock = {kFish, kFish, kFish, kFish, kFish, kFish, kFish, kFish, kFish};
    if (k.carried == 3) farm->stock = {kFish, kFish, kFish};
    Carrier& c = HireCarrier(4);
    auto goal = std::make_shared<Goal>();
    goal->TakeBuildingId = goal->BuildingId = farm->id;
    goal->PutBuildingId = grill->id;
    goal->Num = k.lacking;
    c.PushGoal(goal);
    c.Take(*grill);
    EXPECT_TRUE(c.GetAllItems().empty()) << "not the goal's producer";
    c.Take(*farm);
    EXPECT_EQ(static_cast<int>(c.GetAllItems().size()), k.carried);
    EXPECT_EQ(goal->State, k.state);
    EXPECT_EQ(goal->BuildingId, k.state == 1 ? grill->id : farm->id);
  }
}

TEST_F(Carriers, OneDeliveryFromTheFarmToTheKitchen) {
  farm->stock = {kFish, kFish, kFish, kFish};
  Lack(*grill, kFish, 2);
  Carrier& c = HireCarrier(4);
  Tick(0.05, 0.05);
  ASSERT_EQ(StateOf(c), kWalk);
  EXPECT_TRUE(grill->carryTarget) << "the shelf is flagged from the goal's making";
  EXPECT_EQ(shuffles, 1) << "producers are put in random order";
  // The goal already carries the number to fetch, so the lack can go. Left in place, it would give
  // the carrier new work as soon as it rests.
  grill->lack.reset();

  ASSERT_TRUE(TickUntil([&] { return c.GetMover()->IsMoveEnd(); }));
  EXPECT_NEAR(engine::Distance(c.GetRoot()->position(), farm->go->transform().position()), 1.0f, 0.1f)
      << "a carrier stops 1.0 short of the take point";
  // Only 0.2 s of the 0.3 s stand has passed, so nothing may be taken yet.
  Tick(0.2, 0.05);
  EXPECT_TRUE(c.GetAllItems().empty()) << "stands 0.3 s first";
  ASSERT_TRUE(TickUntil([&] { return !c.GetAllItems().empty(); }, 0.3));
  EXPECT_EQ(StateOf(c), kWait);
  EXPECT_EQ(c.GetAllItems().size(), 2u) << "took what was lacking at once";

  // The wait is checked once a second, so 1.1 s covers the next checkpoint with a little to spare.
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWalk; }, 1.1));
  ASSERT_TRUE(TickUntil([&] { return grill->received.size() == 2; }));
  EXPECT_FALSE(grill->carryTarget) << "the put clears the flag";
  EXPECT_TRUE(c.GetAllItems().empty());
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kRest; }, 1.1));
  EXPECT_EQ(c.CurrentGoal(), nullptr);
  EXPECT_EQ(farm->stock.size(), 2u);
}

TEST_F(Carriers, ADryProducerIsLeftAfterSixSecondsWithWhatItGave) {
  farm->stock = {kFish};
  Lack(*grill, kFish, 3);
  Carrier& c = HireCarrier(4);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWait; }));
  EXPECT_EQ(c.GetAllItems().size(), 1u);
  grill->lack.reset();
  Tick(5.0, 0.05);
  EXPECT_EQ(StateOf(c), kWait) << "retries once a second";
  // Five seconds of retries have brought nothing, so the carrier gives up at about six and
  // delivers the one fish it has.
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWalk; }, 1.5));
  EXPECT_EQ(c.CurrentGoal()->State, 1);
  ASSERT_TRUE(TickUntil([&] { return grill->received.size() == 1; }));
}

TEST_F(Carriers, AWaitingCarrierMovesOnToAnotherStockedFarm) {
  FakePlace& other = AddPlace(10002, kFarmType, NpcBuildingKind::Farm, {-6, 0, 6});
  FakePlace& bare = AddPlace(10003, kFarmType, NpcBuildingKind::Farm, {-6, 0, -6});
  (void)bare;
  farm->stock = {kFish};
  Lack(*grill, kFish, 3);
  Carrier& c = HireCarrier(4);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWait; }));
  // The second farm is empty and now inactive, while the third is active but empty, so neither is
  // a reason to leave.
  other.go->SetActive(false);
  Tick(0.5, 0.05);
  EXPECT_EQ(StateOf(c), kWait) << "an inactive farm is passed over, an empty one too";
  other.stock = {kFish, kFish};
  other.go->SetActive(true);
  // A single frame is enough: the switch to another farm does not wait for the next one second
  // checkpoint. The fish already carried is kept, so 1 + 2 = 3 completes the load.
  Tick(0.05, 0.05);
  ASSERT_EQ(StateOf(c), kWalk);
  EXPECT_EQ(c.CurrentGoal()->TakeBuildingId, other.id);
  ASSERT_TRUE(TickUntil([&] { return c.GetAllItems().size() == 3; }));
}

TEST_F(Carriers, LeftoversGoToTheNearestActiveBinAndTheCarrierRests) {
  farm->stock = {kFish, kFish, kFish, kFish};
  Lack(*grill, kFish, 3);
  // The kitchen accepts one of the three fish, which leaves two that have nowhere to go but a bin.
  grill->acceptLimit = 1;
  FakePlace& near = AddPlace(70001, 70000, NpcBuildingKind::TrashBin, {1, 0, 8});
  FakePlace& far = AddPlace(70002, 70000, NpcBuildingKind::TrashBin, {9, 0, 9});
  FakePlace& off = AddPlace(70003, 70000, NpcBuildingKind::TrashBin, {0, 0, 7});
  // This bin is the closest to the kitchen, 1 away against about 2.2 for `near`, so choosing
  // `near` proves that inactive bins are skipped.
  off.go->SetActive(false);
  (void)far;
  Carrier& c = HireCarrier(4);
  ASSERT_TRUE(TickUntil([&] { return grill->received.size() == 1; }));
  grill->lack.reset();
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kDiscard; }, 1.5));
  EXPECT_EQ(c.GetAllItems().size(), 2u);
  EXPECT_EQ(c.CurrentGoal()->State, 3);
  ASSERT_TRUE(TickUntil([&] { return c.GetMover()->IsMoveEnd(); }));
  EXPECT_LE(engine::Distance(c.GetRoot()->position(), near.go->transform().position()), 0.2f);
  EnterBin(c);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kRest; }, 1.1));
}

TEST_F(Carriers, LosingTheLoadAtABinClearsTheShelfFlag) {
  farm->stock = {kFish, kFish};
  Lack(*grill, kFish, 2);
  Carrier& c = HireCarrier(4);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWait; }));
  ASSERT_TRUE(grill->carryTarget);
  // The load is lost while the goal is still open. Discard has to release the shelf too, or the
  // flag would stay set with no carrier on the way.
  EnterBin(c);
  EXPECT_FALSE(grill->carryTarget) << "nobody is bringing items for the shelf any more";
  EXPECT_EQ(c.CurrentGoal(), nullptr);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kRest; }, 1.1));
}

TEST_F(Carriers, WorkIsChosenByUrgencyAmongUnlockedActiveBuildings) {
  farm->stock = {kFish};
  Lack(*grill, kFish, 2, 100);
  Lack(*drink, kFish, 2, 1100);
  Carrier& c = HireCarrier(4);
  // Id 301 supplies 30001 and 30002.
  GoalPtr g = c.GetGoal();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->PutBuildingId, drink->id) << "highest weight first";
  EXPECT_EQ(c.GetTargetBuildings(), (std::vector<int>{30002, 30001})) << "the list keeps the order";
  // GetGoal flagged this shelf as claimed; the flag is cleared so that only the lock can rule the
  // building out below.
  drink->carryTarget = false;

  locked = {30002};
  g = c.GetGoal();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->PutBuildingId, grill->id) << "a locked building is skipped";

  drink->go->SetActive(false);
  locked.clear();
  farm->stock.clear();
  EXPECT_EQ(c.GetGoal(), nullptr) << "no stocked producer: nothing to do";
  productType.clear();
  farm->stock = {kFish};
  EXPECT_EQ(c.GetGoal(), nullptr) << "an item nobody produces";
}

TEST_F(Carriers, ASecondVisitReachesItsCheckpointOnItsFirstFrame) {
  farm->stock = {kFish, kFish, kFish, kFish};
  Lack(*grill, kFish, 2);
  Carrier& c = HireCarrier(4);
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWait; }));
  auto* wait = c.GetAI()->Machine()->GetState<WaitState>();
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWalk; }, 1.1));
  // The same state object serves each wait, and its timer is not back at zero when the next visit
  // starts. The second wait therefore passes its checkpoint in one 0.05 s frame instead of after a
  // full second.
  EXPECT_GE(wait->Timer(), 1.0f) << "the visit ended at a checkpoint";
  ASSERT_TRUE(TickUntil([&] { return StateOf(c) == kWait; }));
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(c), kRest) << "the put's checkpoint came at once";
}

}  // namespace
}  // namespace game::testing
