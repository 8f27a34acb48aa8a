/*
 * Checks which shelf a kitchen wants refilled, how its cooking strategies use up shelves and serve
 * seats, and how shelves are saved, restored and upgraded. KitchenLackTest gives three building
 * types an unlocked producer each, because a lack is reported only for items that can be fetched.
 * StrategyTest adds frame stepping, a worker and a loop that runs until a seat has its dishes. The
 * store tests write or read JSON text in World's store under a key made from the kitchen's id, and
 * a kitchen created later with that id picks the text up.
 */
#include <gtest/gtest.h>

#include "building_test_support.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/data/stage_rows.h"

namespace game::test {
namespace {

class KitchenLackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.typeUnlocked[20000] = world.typeUnlocked[70000] = world.typeUnlocked[71000] = true;
    for (int type : {20000, 70000, 71000}) {
      auto* go = engine::GameObject::Create("Producer");
      auto* p = go->AddComponent<Producer>();
      p->BuildingType = type;
      producers[type] = p;
      world.producers[type] = {p};
    }
  }
  // Puts items straight on the chosen shelf, so the kitchen's own choice of shelf in PutItem plays
  // no part. The items still fly, so cooking tests tick the flights afterwards.
  void Fill(Kitchen* k, int shelf, int id, int n) {
    for (int i = 0; i < n; ++i) k->Containers()[static_cast<size_t>(shelf)]->PutItem(world.MakeItem(id), nullptr);
  }
  World world;
  std::map<int, Producer*> producers;
};

TEST_F(KitchenLackTest, LackTable) {
  struct Case {
    const char* name;
    std::vector<int> fill;  // items on shelf 0 (fish), 1 (cabbage)
    bool fishProducerEmpty;
    int expectItem;  // 0: none
    int expectNum;
  };
  // Shelves hold 10, so fills of 8 and 5 lack 2 and 5, and the cabbage wins with 5. In the third
  // case the fish shelf lacks all 10, but its producer is empty, so there is nothing to report.
  const std::vector<Case> cases = {
      {"larger lack wins", {8, 5}, false, 1002, 5},
      {"producer empty: shelf not reported", {10, 8}, false, 1002, 2},
      {"empty producer hides an empty shelf", {0, 10}, true, 0, 0},
      {"nothing lacking", {10, 10}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    producers[20000]->empty = c.fishProducerEmpty;
    Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002});
    Fill(k, 0, 1001, c.fill[0]);
    Fill(k, 1, 1002, c.fill[1]);
    auto lack = k->GetLackItem();
    if (c.expectItem == 0) {
      EXPECT_FALSE(lack.has_value());
      // IsFull goes by what can be refilled, not by the item count: in the empty producer case it
      // is true although shelf 0 holds nothing.
      EXPECT_TRUE(k->IsFull());
    } else {
      ASSERT_TRUE(lack.has_value());
      EXPECT_EQ(lack->ItemId, c.expectItem);
      EXPECT_EQ(lack->LackNum, c.expectNum);
      EXPECT_EQ(lack->NeedNum, 10);
      EXPECT_EQ(lack->Container, k->Containers()[c.expectItem == 1001 ? 0 : 1].get());
    }
  }
}

TEST_F(KitchenLackTest, ALockedProducerTypeLocksTheShelfAndTiesGoEitherWay) {
  world.typeUnlocked[70000] = false;
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002});
  EXPECT_FALSE(k->FoodPoints[1].IsUnlock);
  EXPECT_EQ(k->GetLackItem()->ItemId, 1001);
  world.typeUnlocked[70000] = true;
  k->OnCheckPointUnlock();
  EXPECT_TRUE(k->FoodPoints[1].IsUnlock);
  std::set<int> seen;
  // Both shelves lack 10, and repeated calls must give each id at least once. If the pick is an
  // even random one, forty calls miss an id about once in 2^39 runs.
  for (int i = 0; i < 40; ++i) seen.insert(k->GetLackItem()->ItemId);
  EXPECT_EQ(seen, (std::set<int>{1001, 1002}));
}

TEST_F(KitchenLackTest, LackWeight) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002});
  // The values fit 100 for each empty shelf, 1000 more when no shelf holds anything, and minus
  // 1500 when a shelf is a carry target. Two empty shelves give 1000 + 200 = 1200, and with one
  // targeted 1200 - 1500 = -300.
  EXPECT_EQ(k->GetLackWeight(), 1200);
  k->Containers()[1]->IsCarryTarget = true;
  EXPECT_EQ(k->GetLackWeight(), -300);
  k->Containers()[1]->IsCarryTarget = false;
  Fill(k, 0, 1001, 1);
  // One fish ends the 1000 for a bare kitchen and leaves a single empty shelf, so 100 remains;
  // targeting a shelf then gives 100 - 1500 = -1400.
  EXPECT_EQ(k->GetLackWeight(), 100);
  k->Containers()[0]->IsCarryTarget = true;  // any targeted shelf, not only the last
  EXPECT_EQ(k->GetLackWeight(), -1400);
  Kitchen* bare = world.MakeKitchen(CookType::Cook, {}, 3011005);
  // With no shelves at all, nothing holds an item, so the 1000 still applies.
  EXPECT_EQ(bare->GetLackWeight(), 1000);
}

TEST_F(KitchenLackTest, ShelvesPileAndReadFull) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  auto& shelf = *k->Containers()[0];
  std::vector<ItemPtr> put;
  for (int i = 0; i < 3; ++i) {
    put.push_back(world.MakeItem(1001));
    ASSERT_TRUE(k->PutItem(put.back(), nullptr));
  }
  world.TickFlights(0.5f);
  // Fish pile up 0.25 apart from the bottom, so the third one rests at 2 * 0.25 = 0.5.
  EXPECT_FLOAT_EQ(put[2]->go->transform().localPosition().y, 0.5f);
  Fill(k, 0, 1001, 7);
  EXPECT_TRUE(shelf.IsFull());
  EXPECT_FALSE(k->PutItem(world.MakeItem(1001), nullptr));
}

// --- strategies ---

class StrategyTest : public KitchenLackTest {
 protected:
  void Frame(Kitchen* k, float dt) {
    world.TickFlights(dt);
    k->Tick(dt);
  }
  // The worker has to be at the station before orders are cooked; the one second frame lets the
  // kitchen take the worker in.
  void Work(Kitchen* k, ScriptedWorker& w) {
    k->GetChargedManager().StartCharged(w);
    Frame(k, 1.0f);
  }
  // Runs frames until the seat has `n` dishes or the limit passes.
  int Serve(Kitchen* k, Seat& s, size_t n, float dt = 0.1f, int limit = 2000) {
    int frames = 0;
    while (s.dishes.size() < n && frames < limit) Frame(k, dt), ++frames;
    // A result equal to `limit` tells the caller that the dishes did not come in time, which the
    // factory test uses to prove that an order waits.
    return frames;
  }
};

TEST_F(StrategyTest, CookShelvesTakeTurns) {
  // Shelf 0 stays empty, so the turns must skip it and alternate between shelves 1 and 2, giving
  // dishes 21001 and 21005.
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1002, 1001, 1003});
  Fill(k, 1, 1001, 3);
  Fill(k, 2, 1003, 3);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  Work(k, cook);
  Seat seat;
  auto* eat = engine::GameObject::Create("Eat");
  seat.eat = &eat->transform();
  for (int i = 0; i < 4; ++i) k->PlaceOrder(seat);
  Serve(k, seat, 4);
  EXPECT_EQ(seat.dishes, (std::vector<int>{21001, 21005, 21001, 21005}));
}

TEST_F(StrategyTest, DrinkUsesTheJuiceMachine) {
  Kitchen* k = world.MakeKitchen(CookType::Drink, {1003});
  Fill(k, 0, 1003, 1);
  ScriptedWorker cook(false);
  Work(k, cook);
  Seat seat;
  seat.eat = &engine::GameObject::Create("Eat")->transform();
  k->PlaceOrder(seat);
  // Stops 1.5 s into the order, while the drink is still being made, because the worker's action
  // and icon are checked during the work.
  for (int i = 0; i < 15; ++i) Frame(k, 0.1f);
  EXPECT_EQ(cook.action, "Shake");
  EXPECT_EQ(cook.icon, "drink");
  Serve(k, seat, 1);
  EXPECT_EQ(seat.dishes, std::vector<int>{21005});
}

TEST_F(StrategyTest, CuttingServesCountedPortionsAndShrinks) {
  Kitchen* k = world.MakeKitchen(CookType::Cut, {1008, 1009});
  EXPECT_FALSE(k->PutItem(world.MakeItem(1001), nullptr));
  ItemPtr fish = world.MakeItem(1008);
  ASSERT_TRUE(k->PutItem(fish, nullptr));
  world.TickFlights(1);
  auto* counted = dynamic_cast<SpecialContainer*>(k->Containers()[0].get());
  ASSERT_NE(counted, nullptr);
  // Num starts at 5 for a whole fish and drops by one per serving. The shelf counts as empty at 1,
  // so a fish gives four dishes, not five.
  EXPECT_EQ(counted->Num, 5);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  Work(k, cook);
  Seat seat;
  seat.eat = &engine::GameObject::Create("Eat")->transform();
  for (int i = 0; i < 5; ++i) k->PlaceOrder(seat);
  Serve(k, seat, 4);
  EXPECT_EQ(seat.dishes, (std::vector<int>(4, 21008)));
  EXPECT_EQ(counted->Num, 1);
  EXPECT_TRUE(counted->IsEmpty());
  for (int i = 1; i <= 4; ++i)
    EXPECT_FALSE(fish->go->transform().Find("BigFishCut/BigFish0" + std::to_string(i))->gameObject().activeSelf());
  // Expected to run to its limit, so the limit is kept to 100 frames. The order left waiting here
  // is the one the wine box serves below.
  Serve(k, seat, 5, 0.1f, 100);
  EXPECT_EQ(seat.dishes.size(), 4u);  // used up: the fifth order waits

  // A wine box shrinks by 0.2 per serving.
  ItemPtr wine = world.MakeItem(1009);
  ASSERT_TRUE(k->PutItem(wine, nullptr));  // the first empty counted shelf: the used-up fish's
  world.TickFlights(1);
  EXPECT_EQ(world.recycled["BigFish"], 1);
  Serve(k, seat, 5);
  EXPECT_FLOAT_EQ(wine->go->transform().Find("BeerBox/BeerBox01")->localScale().y, 0.8f);
}

TEST_F(StrategyTest, BigFishTimerStartsThePlayAfterSixtySeconds) {
  world.playUnlocked[1] = true;
  Kitchen* k = world.MakeKitchen(CookType::Cut, {1008});
  // The timer runs only while no usable fish is on the shelf: 40 s here, held for the next 30 s,
  // then 20.1 s more once the fish is used up. That passes 60 s by one frame, which absorbs the
  // rounding of adding 0.1f many times.
  for (int i = 0; i < 400; ++i) Frame(k, 0.1f);  // 40 s without a worker
  EXPECT_EQ(world.bigFishPlays, 0);
  k->PutItem(world.MakeItem(1008), nullptr);
  for (int i = 0; i < 300; ++i) Frame(k, 0.1f);  // the fish is there: the timer holds
  auto* helper = dynamic_cast<SpecialHelper*>(k->KitchenHelper);
  ASSERT_NE(helper, nullptr);
  EXPECT_NEAR(helper->BigFishTimer(), 40, 0.01);
  dynamic_cast<SpecialContainer*>(k->Containers()[0].get())->Num = 1;  // used up
  for (int i = 0; i < 201; ++i) Frame(k, 0.1f);
  EXPECT_EQ(world.bigFishPlays, 1);
  EXPECT_LT(helper->BigFishTimer(), 1);
}

TEST_F(StrategyTest, FactoryNeedsEveryShelf) {
  Kitchen* k = world.MakeKitchen(CookType::Factory, {1001, 1002});
  EXPECT_TRUE(k->FoodPoints[0].IsUnlock && k->FoodPoints[1].IsUnlock);
  Fill(k, 0, 1001, 2);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  Work(k, cook);
  Seat seat;
  seat.eat = &engine::GameObject::Create("Eat")->transform();
  k->PlaceOrder(seat);
  // The fish shelf alone is not enough: all 50 frames pass without a dish. One item on the second
  // shelf completes the set, and the dish takes one item from each shelf, leaving 2 - 1 = 1 fish.
  EXPECT_EQ(Serve(k, seat, 1, 0.1f, 50), 50);
  Fill(k, 1, 1002, 1);
  Serve(k, seat, 1);
  EXPECT_EQ(seat.dishes, std::vector<int>{22018});
  EXPECT_EQ(k->Containers()[0]->Items().size(), 1u);
  EXPECT_TRUE(k->Containers()[1]->IsEmpty());
}

TEST_F(StrategyTest, BigEaterDishesThenNormalOrdersTwoFramesAfter) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  Fill(k, 0, 1001, 3);
  world.TickFlights(1);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 0.5f;
  Work(k, cook);
  EXPECT_TRUE(k->CanShowStomach());
  Seat normal, big;
  normal.eat = big.eat = &engine::GameObject::Create("Eat")->transform();
  big.stomachWanted = 3;
  k->PlaceOrder(normal);
  for (int i = 0; i < 5; ++i) Frame(k, 0.1f);  // the raw fish is in the air
  ASSERT_EQ(k->State(), CookState::CS_COOKING);
  // Read before the switch, since the switch drops the current order and cancels this flight.
  const int rawFlight = k->CurrentFoodOrdel->OriginalFlight;
  k->SetHasStomach(true);
  k->DynamicSwitchHelper<SuperHelper>();
  k->SetStomachOrder(big);
  EXPECT_EQ(world.cancelled, std::vector<int>{rawFlight});  // its flight goes with the raw model
  EXPECT_EQ(world.recycled["Fish"], 1);
  // The interrupted customer's order goes back into the queue instead of being lost, and is cooked
  // again after the big eater is done.
  ASSERT_EQ(k->Orders().size(), 1u);
  EXPECT_EQ(k->Orders().front()->SitState, &normal);
  EXPECT_FALSE(k->CanShowStomach());
  int frames = 0;
  while (k->IsStomach() && frames < 1000) Frame(k, 0.1f), ++frames;
  // At 0.1 s a frame, 4 s of cooking is 40 frames plus about 4 for the steps between dishes, so
  // three dishes take about 132 frames.
  EXPECT_NEAR(frames, 3 * (40 + 4), 3);  // Const 34 = 4 s a dish, plus the cycle's steps
  EXPECT_EQ(big.stomach, 3);
  // The big eater's last dish leaves the kitchen in the finish state. One frame clears it and the
  // next starts the waiting order, so the frames below are stepped singly.
  EXPECT_EQ(k->State(), CookState::CS_FINISH_COOK);
  Frame(k, 0.1f);
  EXPECT_EQ(k->State(), CookState::CS_COOK_NONE);
  Frame(k, 0.1f);  // the kitchen's own strategy takes its first order two frames later
  ASSERT_EQ(k->State(), CookState::CS_START_COOK);
  EXPECT_EQ(k->CurrentFoodOrdel->SitState, &normal);
  for (int i = 0; i < 6; ++i) Frame(k, 0.1f);  // the last dish flies 0.6 s
  EXPECT_EQ(big.dishes, (std::vector<int>(3, 21003)));
  Serve(k, normal, 1);
  EXPECT_EQ(normal.dishes, std::vector<int>{21001});
}

// --- store ---

TEST_F(KitchenLackTest, StoreAndRestoreShelves) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002}, 3011001);
  k->SerilizeItem();
  // Empty shelves are left out of the record, so two empty shelves give an empty object. Otherwise
  // each key is a shelf index and each value lists the item ids on it.
  EXPECT_EQ(world.store["1_3011001"], "{}");
  Fill(k, 1, 1002, 3);
  k->gameObject().SetActive(false);  // disabling stores
  EXPECT_EQ(world.store["1_3011001"], R"({"1":[1002,1002,1002]})");
  Kitchen* again = world.MakeKitchen(CookType::Cook, {1001, 1002}, 3011001);
  auto& pile = again->Containers()[1]->Items();
  ASSERT_EQ(pile.size(), 3u);
  // Restored items are on the pile without any flight being ticked. Item 1002 stacks 0.2 apart, so
  // the third lies at 0.4.
  EXPECT_FLOAT_EQ(pile[2]->go->transform().localPosition().y, 0.4f);
  EXPECT_TRUE(again->Containers()[0]->IsEmpty());
}

TEST_F(KitchenLackTest, RestoredRecordsThatDoNotFit) {
  struct Case {
    const char* name;
    std::string text;
    size_t shelf0, shelf1;
    bool full0;
  };
  const std::vector<Case> cases = {
      {"above capacity: kept, reads full", R"({"0":[1001,1001,1001,1001,1001,1001,1001,1001,1001,1001,1001,1001]})", 12, 0, true},
      {"unknown shelf index skipped", R"({"5":[1001],"1":[1002]})", 0, 1, false},
      {"malformed text: nothing stored", R"({"0":[1001)", 0, 0, false},
      {"wrong shape: nothing stored", R"({"0":"fish"})", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text must be in the store before the kitchen is made, because the shelves are restored
    // during its creation.
    world.store["1_3011002"] = c.text;
    engine::LogCapture log;
    Kitchen* k = world.MakeKitchen(CookType::Cook, {1001, 1002}, 3011002);
    EXPECT_EQ(k->Containers()[0]->Items().size(), c.shelf0);
    EXPECT_EQ(k->Containers()[1]->Items().size(), c.shelf1);
    EXPECT_EQ(k->Containers()[0]->IsFull(), c.full0);
    if (c.full0) {
      EXPECT_FALSE(k->PutItem(world.MakeItem(1001), nullptr));
    }
  }
}

TEST_F(KitchenLackTest, CuttingKitchenRestoresServings) {
  world.store["1_3011007"] = R"({"0":[1008]})";
  // The servings are kept under a second key ending in `_cut`. With 4 of 5 left one portion is
  // gone, so piece 01 is hidden and piece 02 still shows.
  world.store["1_3011007_cut"] = R"({"0":4})";
  Kitchen* k = world.MakeKitchen(CookType::Cut, {1008}, 3011007);
  auto* counted = dynamic_cast<SpecialContainer*>(k->Containers()[0].get());
  ASSERT_EQ(counted->Items().size(), 1u);
  EXPECT_EQ(counted->Num, 4);
  auto* model = counted->Items()[0]->go.Get();
  EXPECT_FALSE(model->transform().Find("BigFishCut/BigFish01")->gameObject().activeSelf());
  EXPECT_TRUE(model->transform().Find("BigFishCut/BigFish02")->gameObject().activeSelf());
  k->SerilizeItem();
  EXPECT_EQ(world.store["1_3011007_cut"], R"({"0":4})");
  world.store["1_3011008"] = R"({"0":[1008]})";
  world.store["1_3011008_cut"] = R"({"0":99})";  // clamped to the whole model
  Kitchen* k2 = world.MakeKitchen(CookType::Cut, {1008}, 3011008);
  EXPECT_EQ(dynamic_cast<SpecialContainer*>(k2->Containers()[0].get())->Num, 5);
}

TEST_F(KitchenLackTest, LevelRowSetsCapacityAndSwapsTheModel) {
  TBBuildUpgradeBase row;
  row.CarryUpgrade = 12;
  row.BuildPrefabs = "Kitchen_Lv2";
  world.levelOf = 2;
  // World holds a pointer to the row, so the later change to CarryUpgrade is seen when
  // InitBuildData runs again.
  world.levelRow = &row;
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  EXPECT_EQ(k->FoodPoints[0].Capacity, 12);
  engine::Transform* holder = k->transform().Find("prefab");
  // A single child shows that the old model was removed when the new one was added.
  ASSERT_EQ(holder->childCount(), 1);
  EXPECT_EQ(holder->GetChild(0)->gameObject().name(), "Kitchen_Lv2");
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), kEventBuildingChangeModel), 1);
  row.CarryUpgrade = 20;
  k->InitBuildData(true);
  EXPECT_EQ(k->FoodPoints[0].Capacity, 20);
  // A failed spawn keeps the old model.
  BuildingWorld::Current().spawn = [](const std::string&, bool) -> engine::GameObject* { return nullptr; };
  k->ChangeModel();
  EXPECT_EQ(holder->childCount(), 1);
}

}  // namespace
}  // namespace game::test
