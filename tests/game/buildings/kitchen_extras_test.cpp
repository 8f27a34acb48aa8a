/*
 * Checks what a kitchen does around the cooking itself: the lack it reports, the flying mark on a
 * seat, the wine and coconut hints, the tutorial event and shelf unlocking. A test sets fields of
 * the fixture's World or replaces a BuildingWorld callback, then reads the effect back from
 * counters, events, recycled models or the seat. Where a dish is cooked the order of calls
 * matters: put the items, let them land, start a worker, run a frame, place the order, then step
 * frames.
 */
#include <gtest/gtest.h>

#include "building_test_support.h"
#include "engine/transform.h"

namespace game::test {
namespace {

class KitchenExtrasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.typeUnlocked[20000] = true;
    seat.eat = &engine::GameObject::Create("Eat")->transform();
  }
  // Flights advance before the kitchen ticks, so an item that lands in this frame is already in
  // place when the kitchen looks at its shelves.
  void Frame(Kitchen* k, float dt) {
    world.TickFlights(dt);
    k->Tick(dt);
  }
  World world;
  Seat seat;
};

TEST_F(KitchenExtrasTest, ALockedOrEmptyProducerHidesTheShelfsLack) {
  auto* go = engine::GameObject::Create("Pier");
  auto* pier = go->AddComponent<Producer>();
  world.producers[20000] = {pier};
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  bool unlocked = false;
  // The callback captures `unlocked` by reference, so flipping the variable below changes the
  // answer without installing a new callback.
  BuildingWorld::Current().isBuildingUnlocked = [&](const Building&) { return unlocked; };
  EXPECT_FALSE(k->GetLackItem().has_value());
  unlocked = true;
  EXPECT_EQ(k->GetLackItem()->LackNum, 10);
  pier->empty = true;
  EXPECT_FALSE(k->GetLackItem().has_value());
  world.producers[20000].clear();  // no producer in the scene at all
  // Reset so that the missing producer is the only reason left for reporting no lack.
  pier->empty = false;
  EXPECT_FALSE(k->GetLackItem().has_value());
}

TEST_F(KitchenExtrasTest, TheCuttingDishIsMarkedFlyingUntilItLands) {
  Kitchen* k = world.MakeKitchen(CookType::Cut, {1008});
  k->PutItem(world.MakeItem(1008), nullptr);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  k->GetChargedManager().StartCharged(cook);
  Frame(k, 1);
  k->PlaceOrder(seat);
  while (k->State() != CookState::CS_FINISH_COOK) Frame(k, 0.1f);
  // The dish has left the kitchen but not landed, so the seat is marked while its dish list is
  // still empty.
  EXPECT_TRUE(seat.flying);
  EXPECT_TRUE(seat.dishes.empty());
  for (int i = 0; i < 10; ++i) Frame(k, 0.1f);
  EXPECT_EQ(seat.dishes, std::vector<int>{21008});
  EXPECT_FALSE(seat.flying);
}

TEST_F(KitchenExtrasTest, WineRunningOutWhileTheBucketShowsItRestartsTheRecipe) {
  world.playUnlocked[2] = true;
  world.wineOnTable = true;
  Kitchen* k = world.MakeKitchen(CookType::Cut, {1009});
  // The table shows wine but no box has been put in, so this frame asks for one remake. Once a box
  // is there, the next frame must leave the count at 1.
  Frame(k, 0.1f);
  EXPECT_EQ(world.wineRemakes, 1);
  k->PutItem(world.MakeItem(1009), nullptr);
  Frame(k, 0.1f);
  EXPECT_EQ(world.wineRemakes, 1);
}

TEST_F(KitchenExtrasTest, CoconutHintStaysTwoMinutesAfterTheFirstDish) {
  bool need = true;
  std::vector<std::pair<double, std::function<void()>>> timers;
  auto& w = BuildingWorld::Current();
  w.needShowCoconutChicken = [&] { return need; };
  w.clearNeedShowCoconutChicken = [&] { need = false; };
  // Timers are only collected here; nothing runs until the test calls the stored function, which
  // lets it look at the state before and after the two minutes.
  w.addTimer = [&](double delay, std::function<void()> fn) { timers.emplace_back(delay, std::move(fn)); };
  world.typeUnlocked[70000] = true;
  Kitchen* k = world.MakeKitchen(CookType::Factory, {1001}, 3022018);
  auto* helper = dynamic_cast<FactoryHelper*>(k->KitchenHelper);
  ASSERT_NE(helper, nullptr);
  EXPECT_TRUE(helper->HasQP());
  k->Containers()[0]->PutItem(world.MakeItem(1001), nullptr);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  k->GetChargedManager().StartCharged(cook);
  Frame(k, 1);
  k->PlaceOrder(seat);
  while (k->State() != CookState::CS_FINISH_COOK) Frame(k, 0.1f);
  EXPECT_FALSE(helper->HasQP());
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_DOUBLE_EQ(timers[0].first, 120);
  // HasQP turns false with the first dish, but the canvas is recycled only when the timer's
  // function runs.
  EXPECT_EQ(world.recycled["CoconutChickenCanvas"], 0);
  timers[0].second();
  EXPECT_FALSE(need);
  EXPECT_EQ(world.recycled["CoconutChickenCanvas"], 1);
  // Another kitchen never shows it.
  Kitchen* other = world.MakeKitchen(CookType::Factory, {1001}, 3022019);
  EXPECT_FALSE(dynamic_cast<FactoryHelper*>(other->KitchenHelper)->HasQP());
}

TEST_F(KitchenExtrasTest, EveryDishAtTutorialStepFiveFiresGuideCook) {
  world.guide = 5;
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  for (int i = 0; i < 2; ++i) k->PutItem(world.MakeItem(1001), nullptr);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  k->GetChargedManager().StartCharged(cook);
  Frame(k, 1);
  k->PlaceOrder(seat);
  k->PlaceOrder(seat);
  // A hundred frames of 0.1 s give both dishes 10 s. The exact count of 2 catches an event that
  // fires once for all dishes as well as one that repeats within a dish.
  for (int i = 0; i < 100; ++i) Frame(k, 0.1f);
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), kEventGuideCook), 2);
}

TEST_F(KitchenExtrasTest, UnlockingAProducerShowsItsShelfAndRefiresEveryUnlockedShelf) {
  world.typeUnlocked[70000] = false;
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002});
  EXPECT_TRUE(k->FoodPoints[0].Point->gameObject().activeSelf());
  EXPECT_FALSE(k->FoodPoints[1].Point->gameObject().activeSelf());
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), kEventFoodContainerUnlock), 1);
  world.typeUnlocked[70000] = true;
  k->OnCheckPointUnlock();
  EXPECT_TRUE(k->FoodPoints[1].Point->gameObject().activeSelf());
  // One event came from the shelf open at creation; the unlock fires again for both open shelves,
  // so 1 + 2 = 3.
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), kEventFoodContainerUnlock), 3);
  // Off and on again: the kitchen still hears unlocks, subscribed once.
  const std::pair<int, const void*> key{kEventCheckPointUnlock, k};
  EXPECT_EQ(world.subscriptions[key], 1);
  k->gameObject().SetActive(false);
  EXPECT_EQ(world.subscriptions[key], 0);
  k->gameObject().SetActive(true);
  EXPECT_EQ(world.subscriptions[key], 1);
}

}  // namespace
}  // namespace game::test
