// A waiting line as the customers see it: joining, the head leaving, others dropping out, and a
// guest that goes while it waits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/characters/customer.h"
#include "game/world/npc_building_views.h"
#include "game/world/npc_customer_views.h"
#include "game/world/wait_area.h"

namespace game {
namespace {

// A line of three places and the guests in it. The test owns the guests; the line just refers to
// them, so each must be forgotten before it is destroyed.
struct LineView : ::testing::Test {
  void SetUp() override {
    // Every constant reads as "1", which spares the test the real tables.
    NpcWorld::Current().constValue = [](int) { return std::string("1"); };
    auto* go = engine::GameObject::Create("WaitArea");
    area = go->AddComponent<WaitArea>();
    for (int i = 0; i < 3; ++i) {
      auto* p = engine::GameObject::Create("P", &go->transform());
      // Place 0 is the head at z = 0 and the others follow behind it at -1 and -2.
      p->transform().SetPosition({0, 0, static_cast<float>(-i)});
      area->Points.emplace_back(&p->transform());
    }
    line = NpcLineViewOf(area);
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the line lets go of the guests while they still
    // exist.
    for (auto& g : guests) ForgetNpcViews(*g);
  }
  // Puts a new guest on the first free place. The goal carries the line and the index, and the
  // line later rewrites that index when guests move up. With three places, a fourth call would get
  // -1 as its index.
  Customer& Join() {
    auto c = std::make_unique<Customer>(1);
    auto goal = std::make_shared<Goal>();
    goal->TheWaitArea = line;
    goal->WaitIndex = line->GetFreePointIndex();
    c->PushGoal(goal);
    line->Occupy(goal->WaitIndex, *c);
    guests.push_back(std::move(c));
    return *guests.back();
  }
  engine::Engine engine;
  WaitArea* area = nullptr;
  INpcWaitArea* line = nullptr;
  // Declared after engine, so the guests are destroyed before it.
  std::vector<std::unique_ptr<Customer>> guests;
};

TEST_F(LineView, PlacesAndTheHeadLeavingMovesEveryoneUp) {
  EXPECT_EQ(line->PointCount(), 3);
  EXPECT_EQ(line->PointPosition(2), (engine::Vec3{0, 0, -2}));
  Customer& a = Join();
  Customer& b = Join();
  Customer& c = Join();
  EXPECT_TRUE(line->IsAllBusy());
  EXPECT_EQ(line->GetFreePointIndex(), -1);
  EXPECT_TRUE(line->IsLineHead(a));
  EXPECT_FALSE(line->IsLineHead(b));

  line->Leave(a);
  EXPECT_EQ(area->Count(), 2);
  // Everyone moves up by one: b from 1 to 0 and c from 2 to 1.
  EXPECT_EQ(b.CurrentGoal()->WaitIndex, 0);
  EXPECT_EQ(c.CurrentGoal()->WaitIndex, 1);
  EXPECT_TRUE(b.NeedStepForward);
  EXPECT_FALSE(line->IsLineHead(b)) << "not the head until it has stepped forward";
  // The test plays the part of the guest's walk, which would clear the flag on arrival.
  b.NeedStepForward = false;
  EXPECT_TRUE(line->IsLineHead(b));
}

TEST_F(LineView, OneBehindTheHeadDropsOutWithoutMovingTheOthers) {
  Customer& a = Join();
  Customer& b = Join();
  Customer& c = Join();
  line->Leave(b);
  EXPECT_EQ(area->Count(), 2);
  EXPECT_TRUE(line->IsLineHead(a));
  EXPECT_FALSE(c.NeedStepForward);
  // With two guests left the next free index is 2, although the guest at 1 is the one who went.
  EXPECT_EQ(line->GetFreePointIndex(), 2);
}

TEST_F(LineView, AGuestThatGoesWhileWaitingLeavesTheLine) {
  Join();
  Customer& b = Join();
  // Forgetting a guest's views also takes it out of the line, and this has to come before the
  // guest is destroyed.
  ForgetNpcViews(b);
  EXPECT_EQ(area->Count(), 1);
  guests.back()->Destroy();
  guests.pop_back();
  EXPECT_EQ(line->GetFreePointIndex(), 1);
}

TEST_F(LineView, ALineThatHasGoneIsFullAndEmpty) {
  engine::DestroyImmediate(&area->gameObject());
  // The view outlives its wait area and can still be asked. It reports no places and no free
  // index, so nobody is sent there.
  EXPECT_EQ(line->PointCount(), 0);
  EXPECT_TRUE(line->IsAllBusy());
  EXPECT_EQ(line->GetFreePointIndex(), -1);
}

}  // namespace
}  // namespace game
