/*
 * Steps a Farm through simulated frames and checks when its product points are filled, emptied and
 * regrown. MakeFarm builds the object tree while it is inactive, then wakes it and returns the
 * component. Run ticks the farm, then the tomato animation if there is one, then the timers, and
 * Carry moves a taken model off its point so that the point counts as free. The timer manager is a
 * process-wide singleton, so its timers are cancelled before and after each test.
 */
#include "game/buildings/farm.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "fishing_farm_test_support.h"
#include "game/buildings/behaiver.h"
#include "game/frame/timer_manager.h"

namespace game::test {
namespace {

constexpr float kDt = 0.1f;

enum class Anim { Simple, Tomato, None };

class FarmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimerManager::Instance().CancelAllTimer();
    TimerManager::Instance().Init();
  }
  void TearDown() override { TimerManager::Instance().CancelAllTimer(); }

  Farm* MakeFarm(int points, Anim anim = Anim::Simple, bool empty = false, int numInOnce = 1) {
    auto* root = engine::GameObject::Create("Farm");
    // Kept inactive while it is assembled, so that the farm wakes at SetActive(true), when ids,
    // points and animation are in place.
    root->SetActive(false);
    // Child order matters: the withering test reads index 0 as the healthy model and index 1 as
    // the withered one, so further children must come after these two.
    MakeChild(root, "Healthy");
    MakeChild(root, "Withered")->SetActive(false);
    auto* f = root->AddComponent<Farm>();
    f->BuildingId = 7011001;
    f->ProductItemId = 1002;
    f->ProductNumInOnce = numInOnce;
    f->NeedEmptyOnAwake = empty;
    for (int i = 0; i < points; ++i) {
      auto* p = MakeChild(root, "Point" + std::to_string(i));
      if (anim == Anim::Tomato) MakeChild(p, "Hole");
      f->ProductPoints.push_back(&p->transform());
    }
    if (anim == Anim::Simple) root->AddComponent<SimpleBehaiver>()->duration = 2;
    // Remembered because Run has to tick this animation itself; the simple one gets no tick from
    // Run.
    if (anim == Anim::Tomato) tomato = root->AddComponent<TomatoBehaiver>();
    root->SetActive(true);
    return f;
  }
  void Run(Farm& f, float seconds) {
    // The small margin stops rounding in the summed floats from adding a frame: 1.9 s gives
    // exactly 19 steps.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      f.Tick();
      if (tomato) tomato->Tick(kDt);
      TimerManager::Instance().Update(kDt, kDt);
    }
  }
  // The taker carries the model away from its point.
  void Carry(const ItemPtr& item) { item->go->transform().SetParent(&hand->transform()); }

  ProducerTestWorld world;
  TomatoBehaiver* tomato = nullptr;
  engine::GameObject* hand = engine::GameObject::Create("Hand");
};

TEST_F(FarmTest, WakesFullOrEmptyAndRegrowsWhatIsTaken) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    Farm* f = MakeFarm(3, Anim::Simple, empty);
    EXPECT_EQ(f->Products().size(), empty ? 0u : 3u);
    if (!empty) Carry(f->TakeItem());
    // Growth takes 2 s, so 1.9 s is one step short and the next 0.2 s brings the total to 2.1 s.
    Run(*f, 1.9f);
    EXPECT_EQ(f->Products().size(), empty ? 0u : 2u);
    Run(*f, 0.2f);
    EXPECT_EQ(f->Products().size(), empty ? 1u : 3u);
    // The new product sits on the free point: index 0 in an empty farm, index 2 in a full one,
    // where TakeItem handed out the product of the last point.
    EXPECT_EQ(f->Products().back()->go->transform().parent(), f->ProductPoints[empty ? 0 : 2].Get());
  }
}

TEST_F(FarmTest, AProductionOfTwoStopsAtTheLastFreePoint) {
  Farm* f = MakeFarm(3, Anim::Simple, false, 2);
  Carry(f->TakeItem());
  // One point is free and the production makes two, so the count stops at 3 and no new production
  // follows.
  Run(*f, 2.1f);
  EXPECT_EQ(f->Products().size(), 3u);
  EXPECT_FALSE(f->IsProducting);
}

TEST_F(FarmTest, WitheringDuringAProductionEndsItEmptyAndHealingGrowsAgain) {
  Farm* f = MakeFarm(2);
  Carry(f->TakeItem());
  Run(*f, 1.0f);
  ASSERT_TRUE(f->IsProducting);
  f->Withered();
  EXPECT_TRUE(f->Products().empty());
  // Two products stood there and one was carried off, which leaves a single model to recycle.
  EXPECT_EQ(world.recycled["Cabbage"], 1);
  EXPECT_FALSE(f->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(f->transform().GetChild(1)->gameObject().activeSelf());
  // Far longer than the second that was left of the interrupted production, so a late finish would
  // show up here.
  Run(*f, 5.0f);
  EXPECT_TRUE(f->Products().empty());
  EXPECT_FALSE(f->IsProducting);
  f->GetHealthy();
  EXPECT_TRUE(f->transform().GetChild(0)->gameObject().activeSelf());
  // Both points are empty again, and each production yields one product: two times 2 s, plus a
  // little slack.
  Run(*f, 4.2f);
  EXPECT_EQ(f->Products().size(), 2u);
}

TEST_F(FarmTest, ThePlayerTakesOnlyFromAHealthyFarm) {
  Farm* f = MakeFarm(2);
  ProducerWorker player{true};
  BuildingWorld::Current().workerOf = [&player](engine::Collider&) -> StationWorker* { return &player; };
  auto* body = engine::GameObject::Create("Player");
  auto* collider = body->AddComponent<engine::SphereCollider>();
  f->OnTriggerStay(*collider);
  EXPECT_EQ(player.items.size(), 1u);
  f->Withered();
  f->OnTriggerStay(*collider);
  EXPECT_EQ(player.takes, 1) << "no take while withered";
  // Entering still reaches Take on a withered farm, so the call is counted, but there is no
  // product left to hand over.
  f->OnTriggerEnter(*collider);
  EXPECT_EQ(player.takes, 2);
  EXPECT_EQ(player.items.size(), 1u);
}

TEST_F(FarmTest, TheTomatoWaitsForAnEmptyHole) {
  Farm* f = MakeFarm(2, Anim::Tomato);
  ASSERT_EQ(f->Products().size(), 2u);
  ItemPtr first = f->Products()[0];
  // Taken from the list, but its model still sits in the first hole: no hole is empty yet.
  f->TakeItem();
  f->TakeItem();
  Run(*f, 1.0f);
  EXPECT_TRUE(f->Products().empty());
  Carry(first);
  // Growth is counted from the moment the hole is freed: nothing after 1.4 s, a tomato by 1.7 s.
  // The 1.0 s run before Carry adds nothing to it.
  Run(*f, 1.4f);
  EXPECT_TRUE(f->Products().empty());
  Run(*f, 0.3f);
  ASSERT_EQ(f->Products().size(), 1u);
  EXPECT_EQ(f->Products()[0]->go->transform().parent(), f->ProductPoints[0].Get());
}

TEST_F(FarmTest, AFarmWithoutAnimationStartsAProductionThatNeverEnds) {
  Farm* f = MakeFarm(1, Anim::None, true);
  Run(*f, 10);
  EXPECT_TRUE(f->IsProducting);
  EXPECT_TRUE(f->Products().empty());
}

}  // namespace
}  // namespace game::test
