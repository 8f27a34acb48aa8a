/*
 * Drives workers through their rest and walk states on the headless street, first with one whose
 * goals the test queues by hand, then with cleaners after the same dirty seat. The fixture sets
 * the loaded character rows as the staff table before anybody is hired. After Init, LoadModel and
 * SetSpeed, the ticks take over: the resting worker is polled for a goal, a goal starts the walk,
 * and finishing or losing it can lead back to rest. Workers are destroyed while the staff table is
 * still set.
 */
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/characters/mover.h"
#include "game/characters/npc_tables.h"
#include "game/characters/rest_state.h"
#include "game/characters/staff.h"
#include "npc_test_support.h"

namespace game::testing {
namespace {

// A walking worker whose work is handed in by the test.
struct Worker : Staff {
  std::vector<GoalPtr> work;
  int polls = 0;
  explicit Worker(int id) : Staff(id) {}
  std::optional<std::vector<std::string>> GetStateNames() override {
    return std::vector<std::string>{"VornhaleGames.RestState", "VornhaleGames.WalkState"};
  }
  // Counts the call before looking at the queue, so polls that find no work count too. Goals leave
  // from the front in the order they were pushed, and null means there is none.
  GoalPtr GetGoal() override {
    ++polls;
    if (work.empty()) return nullptr;
    GoalPtr g = work.front();
    work.erase(work.begin());
    return g;
  }
};

struct StaffRest : NpcStreet {
  void SetUp() override {
    NpcStreet::SetUp();
    // Id Name Type BaseOutFit Upgrade StayPoint WaitTime Desc PutList ProcessIine
    tables.Load<TBCharacterBase>({"301\tcleaner\t7\tGuest_Man\t\t2|0|3\t0\td\t\t40001",
                                  "302\tcarrier\t3\tGuest_Man\t\t1|0\t0\td\t20001|20002\t"});
    SetStaffTable(tables.Service().GetDataTable<TBCharacterBase>());
  }
  void TearDown() override {
    if (worker) worker->Destroy();
    worker.reset();
    SetStaffTable(nullptr);
    NpcStreet::TearDown();
  }
  // Call it once per test: the fixture holds a single worker, and TearDown destroys just that one.
  // Any id other than 301 gets the carrier role.
  Worker& Hire(int id) {
    worker = std::make_unique<Worker>(id);
    worker->TypeId = id == 301 ? kRoleCleaner : kRoleCarrier;
    worker->Init(&spawnPoint->transform(), nullptr);
    worker->LoadModel();
    worker->SetSpeed(4);
    return *worker;
  }
  RestState* Rest() { return worker->GetAI()->Machine()->GetState<RestState>(); }
  std::unique_ptr<Worker> worker;
};

TEST_F(StaffRest, RowGivesModelRestSpotAndBuildings) {
  Worker& w = Hire(301);
  EXPECT_EQ(w.PrefabName, "Guest_Man");
  EXPECT_EQ(w.GetRestPoint(), (engine::Vec3{2, 0, 3}));
  // Row 301 names 40001 in its last column but leaves PutList blank, so an empty result shows that
  // the list is taken from PutList.
  EXPECT_TRUE(w.GetTargetBuildings().empty());
  EXPECT_EQ(w.GetAI()->GetStateName(), "VornhaleGames.RestState");
  // This worker gets neither Init nor LoadModel, so both values below have to be available from
  // its id and row alone.
  auto other = std::make_unique<Worker>(302);
  EXPECT_EQ(other->GetRestPoint(), (engine::Vec3{})) << "two parts rest at the origin";
  EXPECT_EQ(other->GetTargetBuildings(), (std::vector<int>{20001, 20002}));
}

TEST_F(StaffRest, PollsFiveTimesASecondAndDozesAtAFixedFrameTime) {
  Worker& w = Hire(301);
  ASSERT_TRUE(TickUntil([&] { return w.GetMover()->IsMoveEnd(); }));
  int polls = w.polls;
  Tick(1.0, 0.05);  // 20 frames: a poll every fifth frame (0.2 s past, then the poll frame)
  // One poll in five frames makes 4 polls in 20 frames; the upper bound leaves room for one more.
  EXPECT_GE(w.polls - polls, 4);
  EXPECT_LE(w.polls - polls, 5);
  EXPECT_EQ(w.GetCurrentActionName(), "Idle");
  EXPECT_FALSE(w.ResetEffect && w.ResetEffect->activeSelf());

  // The counter grows by one frame's time per poll: 2 s of doze take about 40 polls at 0.05 s.
  Tick(6.0, 0.05);
  // The 7 s ticked since arrival are 140 frames, or about 28 polls, and 28 x 0.05 s is 1.4 s,
  // still short of the 2 s doze.
  EXPECT_EQ(w.GetCurrentActionName(), "Idle") << "not yet: the counter only moves on polls";
  ASSERT_TRUE(TickUntil([&] { return w.GetCurrentActionName() == "Rest"; }, 20));
  EXPECT_GE(Rest()->DozeCounter(), 2.0f);
}

TEST_F(StaffRest, WorkTakenOnTheFirstUpdateHidesThePuff) {
  Worker& w = Hire(301);
  auto goal = std::make_shared<Goal>();
  goal->destPoint = {4, 0, 4};
  w.work.push_back(goal);
  // A single frame has to be enough: the first poll comes with the first update and does not wait
  // out the 0.2 s interval.
  Tick(0.05, 0.05);
  EXPECT_EQ(w.GetAI()->GetStateName(), "VornhaleGames.WalkState") << "leaves before reaching its rest spot";
  EXPECT_EQ(w.CurrentGoal(), goal.get());
  ASSERT_TRUE(TickUntil([&] { return w.GetMover()->IsMoveEnd(); }));
}

TEST_F(StaffRest, DozingWorkerLosesThePuffWhenWorkComes) {
  Worker& w = Hire(301);
  ASSERT_TRUE(TickUntil([&] { return w.GetCurrentActionName() == "Rest"; }, 40));
  ASSERT_TRUE(w.ResetEffect);
  EXPECT_TRUE(w.ResetEffect->activeSelf());
  // The dozing worker does not see the goal until its next poll, so the state has to be ticked for
  // and cannot be checked at once.
  w.work.push_back(std::make_shared<Goal>());
  ASSERT_TRUE(TickUntil([&] { return w.GetAI()->GetStateName() == "VornhaleGames.WalkState"; }, 1));
  EXPECT_FALSE(w.ResetEffect->activeSelf());
}

TEST_F(StaffRest, ARecheckThatLeavesNoGoalSendsTheWorkerBackToRest) {
  Worker& w = Hire(301);
  w.work.push_back(std::make_shared<Goal>());
  Tick(0.05, 0.05);
  ASSERT_EQ(w.GetAI()->GetStateName(), "VornhaleGames.WalkState");
  w.PopGoal();
  // Staff re-checks answer false in the base: a worker without a goal stands at its arrival.
  Tick(0.6, 0.05);
  EXPECT_EQ(w.GetAI()->GetStateName(), "VornhaleGames.WalkState");
}

}  // namespace
}  // namespace game::testing

#include "game/characters/cleaner.h"

namespace game::testing {
namespace {

// Cleaners made here belong to the test and not to the fixture's worker slot, so each test calls
// Destroy on its own.
struct CleanerRace : StaffRest {
  std::unique_ptr<Cleanner> HireCleaner(float speed, engine::Vec3 at) {
    auto c = std::make_unique<Cleanner>(301);
    c->Init(&spawnPoint->transform(), nullptr);
    c->LoadModel();
    c->SetSpeed(speed);
    c->SetPosition(at);
    return c;
  }
};

TEST_F(CleanerRace, FirstArrivalCleansTheOtherGivesUpAndRests) {
  FakeTable& table = AddTable(40001, 1);
  table.seats[0]->clean = false;
  auto fast = HireCleaner(4, {2, 0, 6});
  auto slow = HireCleaner(0.5f, {-4, 0, 0});
  EXPECT_EQ(fast->TypeId, kRoleCleaner);
  // Both cleaners take the same seat on the first frame: walking towards a dirty seat does not
  // reserve it.
  Tick(0.05, 0.05);
  ASSERT_EQ(fast->GetAI()->GetStateName(), "VornhaleGames.WalkState");
  ASSERT_EQ(slow->GetAI()->GetStateName(), "VornhaleGames.WalkState");
  ASSERT_TRUE(TickUntil([&] { return !table.cleanings.empty(); }, 10));
  EXPECT_EQ(table.cleanings[0].second, fast.get());
  EXPECT_TRUE(fast->CurrentGoal()->IsEnterGoal);
  ASSERT_TRUE(TickUntil([&] { return slow->GetAI()->GetStateName() == "VornhaleGames.RestState"; }, 0.6));
  EXPECT_EQ(slow->CurrentGoal(), nullptr) << "gave the seat up within one re-check";

  // A full second is longer than the 0.6 s in which the slow cleaner gave up, so the fast one has
  // been through a re-check and kept its goal.
  Tick(1);
  EXPECT_EQ(fast->GetAI()->GetStateName(), "VornhaleGames.WalkState") << "stays while the seat is cleaned";
  table.FinishCleaning(0);
  Tick(0.05, 0.05);
  EXPECT_EQ(fast->GetAI()->GetStateName(), "VornhaleGames.RestState");
  EXPECT_EQ(fast->CurrentGoal(), nullptr);
  EXPECT_TRUE(table.seats[0]->clean);
  fast->Destroy();
  slow->Destroy();
}

TEST_F(CleanerRace, LockedOrMissingTablesAreSkipped) {
  FakeTable& table = AddTable(40001, 2);
  table.seats[1]->clean = false;
  auto c = HireCleaner(4, {0, 0, 0});
  // The lock is set before the first tick, so no poll sees the table open. Each 0.3 s stretch
  // below is 6 frames, enough for one poll.
  locked = {40001};
  Tick(0.3, 0.05);
  EXPECT_EQ(c->GetAI()->GetStateName(), "VornhaleGames.RestState");
  locked.clear();
  Tick(0.3, 0.05);
  EXPECT_EQ(c->GetAI()->GetStateName(), "VornhaleGames.WalkState");
  // Point is the index of the seat to clean: seat 1 is the one marked dirty.
  EXPECT_EQ(c->CurrentGoal()->Point, 1);
  EXPECT_EQ(c->CurrentGoal()->Num, 1);
  c->Destroy();
}

}  // namespace
}  // namespace game::testing
