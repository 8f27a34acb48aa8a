/*
 * Runs a dining table through whole visits: a customer sits down, orders from a kitchen, eats and
 * leaves a dirty seat, which the player or a hired cleaner makes usable again. Each seat keeps its
 * own state, and Frames moves the table on in ticks of 0.1 s. Tests put the dishes on the seats by
 * hand, so the kitchen serves only to collect orders. The seat links are shared, and are set for
 * each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "building_test_support.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/buildings/dining_table.h"
#include "game/data/stage_rows.h"

namespace game::test {
namespace {

// Records the calls of a seat. wanted is compared with two counters, done for an ordinary guest
// and stomachEaten for the big eater, so one number sets the length of either visit.
class ScriptedCustomer : public ISeatCustomer {
 public:
  void PlayAction(const std::string& a) override { action = a; }
  void Warp(engine::Vec3 p) override { pos = p; }
  void SetForward(engine::Vec3 f) override { forward = f; }
  void SavaSitInfo(Kitchen* k, SitPointState* s) override { kitchen = k, seat = s; }
  void Sit(SitPointState&) override { ++sits; }
  void StartEat(int id) override { eating.push_back(id); }
  void EndEat(int id) override { eaten.push_back(id); }
  void AddGoalCompeleteNum() override { ++done; }
  bool CurrentGoalFinished() const override { return done >= wanted; }
  void StandUp() override { ++standUps; }
  bool IsStomach() const override { return stomach; }
  float StomachEatTimer() const override { return 3; }
  void AddEatStomach() override { ++stomachEaten; }
  bool IsEatStomachCompelted() const override { return stomachEaten >= wanted; }
  std::string action;
  engine::Vec3 pos, forward;
  Kitchen* kitchen = nullptr;
  SitPointState* seat = nullptr;
  int sits = 0, done = 0, wanted = 1, standUps = 0, stomachEaten = 0;
  bool stomach = false;
  std::vector<int> eating, eaten;
};

class DiningTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.typeUnlocked[20000] = true;
    kitchen = world.MakeKitchen(CookType::Cook, {1001});
    auto& l = SeatLinks::Current();
    l = SeatLinks{};
    // Despite the name this acts as a duration: a dish is eaten after 2 s. cleanSpeed below works
    // the same way, with 1.5 s for a cleaning.
    l.eatSpeed = [] { return 2.0f; };
    l.cleanSpeed = [](StationWorker&) { return 1.5f; };
    l.isCleanner = [this](StationWorker& w) { return &w == &cleaner; };
    l.cleanerGoalDone = [this](StationWorker&) { ++cleanerGoals; };
    // The id matches KitchenId in MakeTable; this is how a seat finds the kitchen for its orders.
    l.buildingById = [this](int id) -> Building* { return id == 3011001 ? kitchen : nullptr; };
  }
  void TearDown() override { SeatLinks::Current() = SeatLinks{}; }

  // Everything is attached while the root is inactive, so the table wakes with all its seats. The
  // points are later told apart by address, and adding one to SitPoints afterwards could move the
  // others.
  DiningTable* MakeTable(int seats) {
    auto* root = engine::GameObject::Create("Table");
    root->SetActive(false);
    engine::GameObject::Create("Chair", &engine::GameObject::Create("prefab", &root->transform())->transform());
    auto* t = root->AddComponent<DiningTable>();
    t->BuildingId = 4001;
    t->KitchenId = 3011001;
    for (int i = 0; i < seats; ++i) {
      auto* sit = engine::GameObject::Create("Sit" + std::to_string(i), &root->transform());
      sit->transform().SetPosition({static_cast<float>(i), 0, 0});
      auto* eat = engine::GameObject::Create("Eat" + std::to_string(i), &root->transform());
      // One unit above and one in front of the seat. The customer must end up facing {0, 0, 1}, so
      // the height has to drop out of the direction.
      eat->transform().SetPosition({static_cast<float>(i), 1, 1});
      auto* area = engine::GameObject::Create("Area" + std::to_string(i), &root->transform());
      t->SitPoints.push_back({&sit->transform(), &eat->transform(), &area->transform()});
    }
    root->SetActive(true);
    return t;
  }
  // The small margin keeps rounding in the summed steps from adding a tick: 2 s gives 20 ticks,
  // not 21.
  void Frames(DiningTable* t, float seconds) {
    for (float s = 0; s < seconds - 1e-4f; s += 0.1f) t->Tick(0.1f);
  }
  // Only for indexes the table has, since GetSitPointState returns null for others.
  SitPointState& Seat(DiningTable* t, int i) { return *t->GetSitPointState(i); }

  World world;
  Kitchen* kitchen = nullptr;
  ScriptedWorker player{true};
  ScriptedWorker cleaner{false};
  int cleanerGoals = 0;
};

TEST_F(DiningTableTest, ATwoDishOrderThenDirt) {
  DiningTable* t = MakeTable(2);
  ScriptedCustomer c;
  c.wanted = 2;
  const SitPoint* p = t->GetEmptyAndCleanSit();
  ASSERT_EQ(p, &t->SitPoints[0]);
  // A lock alone takes the seat out of the search, before anyone sits there, so the next search
  // gives the second seat.
  t->SetLock(p, true);
  EXPECT_EQ(t->GetEmptyAndCleanSit(), &t->SitPoints[1]);
  EXPECT_EQ(t->Sit(p, c), 0);
  EXPECT_EQ(c.action, "SitIdle");
  EXPECT_EQ(c.pos, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(c.forward, (engine::Vec3{0, 0, 1}));
  EXPECT_EQ(c.kitchen, kitchen);
  EXPECT_TRUE(Seat(t, 0).IsBusy);
  ASSERT_EQ(kitchen->Orders().size(), 1u);
  EXPECT_EQ(kitchen->Orders()[0]->SitState, &Seat(t, 0));

  Frames(t, 3);  // no dish yet: the timer only restarts
  EXPECT_TRUE(c.eaten.empty());
  Seat(t, 0).PutItem(world.MakeItem(21001));
  EXPECT_EQ(Seat(t, 0).EatState, EatState::ES_EAT);
  EXPECT_EQ(c.eating, std::vector<int>{21001});
  // Had the 3 s of waiting counted, the 2 s dish would be gone in the first tick.
  Frames(t, 1.9f);
  EXPECT_TRUE(c.eaten.empty());
  EXPECT_EQ(c.action, "Eating");
  Frames(t, 0.1f);
  EXPECT_EQ(c.eaten, std::vector<int>{21001});
  EXPECT_EQ(world.recycled["GrilledFish"], 1);
  EXPECT_EQ(kitchen->Orders().size(), 2u);  // the second dish is ordered
  // Dirt comes only with the last dish; between two dishes the seat stays clean and taken.
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_VERY_CLEAN);

  // The second dish reaches wanted = 2, so this time the customer stands up and the seat is freed,
  // but left dirty.
  Seat(t, 0).PutItem(world.MakeItem(21001));
  Frames(t, 2);
  EXPECT_EQ(c.standUps, 1);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_DIRTY);
  EXPECT_FALSE(Seat(t, 0).IsBusy);
  EXPECT_FALSE(Seat(t, 0).IsLocked);
  EXPECT_EQ(Seat(t, 0).TheCustomer, nullptr);
  ASSERT_TRUE(Seat(t, 0).DirtyGO);
  EXPECT_EQ(Seat(t, 0).DirtyGO->transform().parent(), t->SitPoints[0].EatTransform.Get());
  EXPECT_EQ(t->GetDirtySit(), &t->SitPoints[0]);
}

// Boundary is the number of usable seats counted from the first: 2 opens seats 0 and 1 and keeps
// seat 2 locked.
TEST_F(DiningTableTest, BoundaryFollowsTheKitchenLevel) {
  TBBuildUpgradeBase two, four;
  two.Boundary = 2;
  two.ChairPrefabs = "Chair2";
  four.Boundary = 4;
  four.ChairPrefabs = "Chair4";
  world.levelOf = 1;
  world.levelRow = &two;
  DiningTable* t = MakeTable(4);
  EXPECT_TRUE(Seat(t, 1).Unlock);
  EXPECT_FALSE(Seat(t, 2).Unlock);
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), 142), 1);
  engine::Transform* holder = t->transform().Find("prefab");
  // The level's chair must replace the one built in MakeTable, not stand beside it.
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_EQ(holder->GetChild(0)->gameObject().name(), "Chair2");
  ScriptedCustomer a, b;
  t->Sit(t->GetEmptyAndCleanSit(), a);
  t->Sit(t->GetEmptyAndCleanSit(), b);
  EXPECT_EQ(t->GetEmptyAndCleanSit(), nullptr);
  world.levelRow = &four;
  // Reads the new row with two guests seated. Their seats stay taken, so the first free one is the
  // newly opened seat 2.
  t->InitBuildData(true);
  EXPECT_EQ(t->GetEmptyAndCleanSit(), &t->SitPoints[2]);
  EXPECT_EQ(holder->GetChild(0)->gameObject().name(), "Chair4");
}

// Without a level there is no boundary to apply, so no seat is locked and the original chair
// stays.
TEST_F(DiningTableTest, AnUnbuiltKitchenLeavesEverySeatUsable) {
  world.levelOf = -1;
  DiningTable* t = MakeTable(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Seat(t, i).Unlock);
  EXPECT_EQ(t->transform().Find("prefab")->GetChild(0)->gameObject().name(), "Chair");
}

TEST_F(DiningTableTest, ThePlayerCleansAtOnceAndStepsAwayMidway) {
  DiningTable* t = MakeTable(1);
  ScriptedCustomer c;
  t->Sit(&t->SitPoints[0], c);
  Seat(t, 0).PutItem(world.MakeItem(21001));
  Frames(t, 2);
  ASSERT_EQ(Seat(t, 0).State, CleanState::CS_DIRTY);
  // Gives the player a carried stack, so that there is something to hide while cleaning.
  player.items.push_back(world.MakeItem(1001));
  engine::Transform* area = t->SitPoints[0].TrrigerArea.Get();
  t->TriggerStay(player, *area);
  EXPECT_FALSE(player.attach);  // the carried stack hides
  EXPECT_EQ(Seat(t, 0).TheCleanner, &player);
  EXPECT_TRUE(Seat(t, 0).IsBusy);
  EXPECT_EQ(t->GetDirtySit(), nullptr);
  // One of 1.5 s, so the progress must read about 0.67.
  Frames(t, 1);
  EXPECT_EQ(player.action, "Clean");
  EXPECT_EQ(player.icon, "cleanner");
  EXPECT_NEAR(player.progress, 1 / 1.5f, 1e-4);
  // Moving away releases the station: dirty again, and the next cleaning starts from 0.
  Seat(t, 0).chargedManager->ClearWorkStatus(player, nullptr);
  player.station = nullptr;
  EXPECT_FALSE(Seat(t, 0).IsBusy);
  EXPECT_EQ(Seat(t, 0).TheCleanner, nullptr);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_DIRTY);
  t->TriggerStay(player, *area);
  EXPECT_FLOAT_EQ(Seat(t, 0).Interval(), 0);
  // With the first second kept, 1.4 s more would be enough to finish; a seat still dirty proves
  // the restart.
  Frames(t, 1.4f);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_DIRTY);
  Frames(t, 0.1f);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_VERY_CLEAN);
  EXPECT_FALSE(Seat(t, 0).IsBusy);
  EXPECT_EQ(world.recycled["DirtyItem"], 1);
  EXPECT_EQ(world.sounds.back().first, 35);
  EXPECT_EQ(Seat(t, 0).chargedManager->Worker, nullptr);
  EXPECT_EQ(t->GetEmptyAndCleanSit(), &t->SitPoints[0]);
}

// Here a call starts the cleaning instead of a trigger area. A player stepping in midway must not
// take the seat over, and the goal counts once at the end of the 1.5 s.
TEST_F(DiningTableTest, AHiredCleanerCountsItsGoal) {
  DiningTable* t = MakeTable(1);
  Seat(t, 0).SetUp();
  t->CleanUpSit(&t->SitPoints[0], cleaner);
  t->TriggerStay(player, *t->SitPoints[0].TrrigerArea);  // busy: the player's area ignores it
  EXPECT_EQ(Seat(t, 0).TheCleanner, &cleaner);
  Frames(t, 1.5f);
  EXPECT_EQ(cleanerGoals, 1);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_VERY_CLEAN);
}

TEST_F(DiningTableTest, ADishLandingOnAnEmptySeatGoesBackToItsPool) {
  DiningTable* t = MakeTable(1);
  ScriptedCustomer c;
  t->Sit(&t->SitPoints[0], c);
  // Marks the dish as on its way, which PutItem has to undo even though nobody is there to eat it.
  Seat(t, 0).SetItemFlying(true);
  // The customer leaves angry while its dish flies.
  Seat(t, 0).RemoveMyOrder();
  Seat(t, 0).ForceLeave();
  Seat(t, 0).PutItem(world.MakeItem(21001));
  EXPECT_EQ(world.recycled["GrilledFish"], 1);
  EXPECT_EQ(Seat(t, 0).EatState, EatState::ES_NONE);
  EXPECT_EQ(Seat(t, 0).Item, nullptr);
  EXPECT_FALSE(Seat(t, 0).IsBusy);
  EXPECT_FALSE(Seat(t, 0).IsItemFlying);
  EXPECT_EQ(Seat(t, 0).State, CleanState::CS_VERY_CLEAN);
  EXPECT_TRUE(c.eating.empty());
  // Longer than the 2 s of a meal, so a meal or an order started by mistake would have time to
  // show.
  Frames(t, 3);
  EXPECT_TRUE(kitchen->Orders().empty());
}

// The big eater places no order when it sits down. Several dishes may lie on its seat at once, so
// a second PutItem must join the queue and not replace the first dish.
TEST_F(DiningTableTest, TheBigEaterQueuesItsDishes) {
  DiningTable* t = MakeTable(1);
  ScriptedCustomer c;
  c.stomach = true;
  c.wanted = 2;
  t->Sit(&t->SitPoints[0], c);
  EXPECT_TRUE(kitchen->Orders().empty());
  Seat(t, 0).SetModel(SitModel::Stomach);
  Seat(t, 0).PutItem(world.MakeItem(21001));
  Seat(t, 0).PutItem(world.MakeItem(21001));
  EXPECT_EQ(Seat(t, 0).StomachList().size(), 2u);
  Frames(t, 3.1f);  // one dish per StomachEatTimer (3 s)
  EXPECT_EQ(c.action, "Eating02");
  EXPECT_EQ(c.stomachEaten, 1);
  Frames(t, 3.1f);
  EXPECT_EQ(c.stomachEaten, 2);
  EXPECT_EQ(c.standUps, 1);
  // The seat returns to its ordinary mode after the visit, or the next guest would be treated as a
  // big eater.
  EXPECT_EQ(Seat(t, 0).SitModel, SitModel::Normal);
  EXPECT_EQ(world.recycled["GrilledFish"], 2);
}

// The stray point is no element of SitPoints. Sitting on it must return -1 without calling the
// customer, and standing up from it must do nothing.
TEST_F(DiningTableTest, AWrongPointIsRefused) {
  DiningTable* t = MakeTable(1);
  SitPoint stray;
  ScriptedCustomer c;
  engine::LogCapture log;
  EXPECT_EQ(t->Sit(&stray, c), -1);
  t->StandUp(&stray);
  EXPECT_EQ(c.sits, 0);
  EXPECT_EQ(t->GetSitPointState(5), nullptr);
  EXPECT_EQ(t->GetIndexBySitPoint(&stray), -1);
}

}  // namespace
}  // namespace game::test
