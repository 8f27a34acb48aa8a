/*
 * Follows a kitchen frame by frame from order to served dish, and checks its work zone, the put
 * interval of a carrying player and the trash bin. Frame lands flights before it ticks the
 * kitchen, so an item that arrives is used in the same frame. Work makes a worker the kitchen's
 * cook by charging for one second, and cooking goes on only while such a worker is present. The
 * frame counts in the tests rest on this order.
 */
#include <gtest/gtest.h>

#include "building_test_support.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "game/buildings/trash_bin.h"

namespace game::test {
namespace {

class KitchenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.typeUnlocked[20000] = true;
    world.typeUnlocked[70000] = true;
    eat = engine::GameObject::Create("Eat");
    eat->transform().SetPosition({5, 1, 5});
    seat.eat = &eat->transform();
  }
  // One frame: flights land first (the scene's update), then the kitchen's own.
  void Frame(Kitchen* k, float dt) {
    world.TickFlights(dt);
    k->Tick(dt);
  }
  void Work(Kitchen* k, ScriptedWorker& w) {
    // The charge is completed by a single frame of 1 s, and the kitchen counts that frame as idle
    // time too, which the dozing test relies on.
    k->GetChargedManager().StartCharged(w);
    Frame(k, 1.0f);
    ASSERT_EQ(k->GetChargedManager().Worker, &w);
  }
  World world;
  Seat seat;
  engine::GameObject* eat = nullptr;
};

TEST_F(KitchenTest, OneDishFrameByFrame) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  ASSERT_TRUE(k->PutItem(world.MakeItem(1001), nullptr));
  ScriptedWorker cook(false);
  // Used as the cooking time in seconds: a dish takes this worker 2 s.
  cook.cookingSpeed = 2;
  Work(k, cook);
  k->PlaceOrder(seat);
  Frame(k, 0.1f);  // order picked
  EXPECT_EQ(k->State(), CookState::CS_START_COOK);
  EXPECT_TRUE(k->Orders().empty());
  EXPECT_EQ(cook.action, "CutIdle");
  Frame(k, 0.1f);  // raw item taken, flying 1 s
  EXPECT_EQ(k->State(), CookState::CS_COOKING);
  EXPECT_TRUE(k->Containers()[0]->IsEmpty());
  // The flight began inside the previous tick, after that frame's flights had moved. Nine frames
  // bring it to 0.9 s, and the tenth lands it.
  for (int i = 0; i < 9; ++i) Frame(k, 0.1f);
  EXPECT_FLOAT_EQ(k->Interval(), 0);  // still in the air
  Frame(k, 0.1f);                     // lands, cooking starts this frame
  EXPECT_GT(k->Interval(), 0);
  EXPECT_EQ(cook.action, "Cooking");
  EXPECT_EQ(cook.icon, "cook");
  // The landing frame already cooked for 0.1 s, so these 18 make 1.9 s and the dish is not done
  // yet.
  for (int i = 0; i < 18; ++i) Frame(k, 0.1f);
  EXPECT_EQ(k->State(), CookState::CS_COOKING);
  Frame(k, 0.1f);  // 2 s of cooking for this worker
  EXPECT_EQ(k->State(), CookState::CS_FINISH_COOK);
  // The raw fish goes back to its pool when cooking ends, while the finished dish is only starting
  // its flight.
  EXPECT_EQ(world.recycled["Fish"], 1);
  EXPECT_TRUE(seat.flying);
  EXPECT_TRUE(world.sounds.empty());  // a cook works silently
  // The dish needs another second in the air; the seat receives it and the kitchen is idle again
  // only after that.
  for (int i = 0; i < 10; ++i) Frame(k, 0.1f);
  EXPECT_EQ(seat.dishes, std::vector<int>{21001});
  EXPECT_FALSE(seat.flying);
  EXPECT_EQ(k->State(), CookState::CS_COOK_NONE);
  EXPECT_EQ(k->CurrentFoodOrdel, nullptr);
}

TEST_F(KitchenTest, AWorkerLeavingMidDishLeavesTheProgressForTheNext) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  k->PutItem(world.MakeItem(1001), nullptr);
  ScriptedWorker player(true);
  player.cookingSpeed = 2;
  Work(k, player);
  k->PlaceOrder(seat);
  // One frame picks, one takes and ten fly, the last of which already cooks; the thirteenth brings
  // the progress to about 0.2 s.
  for (int i = 0; i < 13; ++i) Frame(k, 0.1f);  // pick, take, 1 s flight, a little cooking
  const float progress = k->Interval();
  ASSERT_GT(progress, 0);
  // Read before the player leaves, to compare it with the sound that leaving stops.
  const int workSound = k->GetChargedManager().WorkAudioId();
  ASSERT_NE(workSound, -1);
  k->GetChargedManager().ClearWorkStatus(player, nullptr);  // the player walks off
  EXPECT_EQ(world.stopped.back(), workSound);
  // Three seconds without a worker: neither the progress nor the state may change.
  for (int i = 0; i < 30; ++i) Frame(k, 0.1f);
  EXPECT_FLOAT_EQ(k->Interval(), progress);
  EXPECT_EQ(k->State(), CookState::CS_COOKING);
  ScriptedWorker cook(false);
  cook.cookingSpeed = 2;
  Work(k, cook);
  while (k->State() == CookState::CS_COOKING) Frame(k, 0.1f);
  // The next cook finishes the rest of the dish, so the total ends near 2 s and not at the old
  // progress plus 2 s. The tolerance allows for one frame of overshoot.
  EXPECT_NEAR(k->Interval(), 2.0f, 0.11f);
}

TEST_F(KitchenTest, AnIdleWorkerDozesAfterDelaySleepAndANewOrderWakesIt) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  ScriptedWorker cook(false);
  Work(k, cook);
  // The frame that completed the charge already counted 1 s of idleness.
  for (int i = 0; i < 3; ++i) Frame(k, 0.25f);
  EXPECT_EQ(cook.action, "CutIdle");
  EXPECT_FALSE(cook.dozing);
  // 1 s from the charge and three times 0.25 s make 1.75 s, still awake; this frame reaches 2 s
  // and the worker dozes. These values add up exactly in binary, so no tolerance is needed.
  Frame(k, 0.25f);
  EXPECT_EQ(cook.action, "Rest");
  EXPECT_TRUE(cook.dozing);
  k->PutItem(world.MakeItem(1001), nullptr);
  k->PlaceOrder(seat);
  Frame(k, 0.1f);
  EXPECT_FALSE(cook.dozing);
  EXPECT_EQ(k->State(), CookState::CS_START_COOK);
}

TEST_F(KitchenTest, WithoutAWorkerTheHeadOrderWaits) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  k->PutItem(world.MakeItem(1001), nullptr);
  k->PlaceOrder(seat);
  // Even 5 s with both the item and the order present start nothing while nobody works here.
  for (int i = 0; i < 50; ++i) Frame(k, 0.1f);
  EXPECT_EQ(k->State(), CookState::CS_COOK_NONE);
  EXPECT_EQ(k->Orders().size(), 1u);
  // A waiting order can be withdrawn by its seat as long as it has not been picked.
  k->RemoveOrder(seat);
  EXPECT_TRUE(k->Orders().empty());
}

TEST_F(KitchenTest, TheWorkZoneChargesThePlayerAndPutsItOnTheWorkPosition) {
  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001});
  auto* zone = engine::GameObject::Create("trigger", &k->transform());
  zone->SetTag("CookArea");
  ScriptedWorker player(true);
  k->TriggerEnter(player, zone->transform());
  k->TriggerStay(player, zone->transform());
  ASSERT_TRUE(k->GetChargedManager().IsCharging());
  Frame(k, 1.0f);
  EXPECT_EQ(k->GetChargedManager().Worker, &player);
  EXPECT_EQ(player.position, (engine::Vec3{1, 0, 2}));
  // During a big-eater offer the zone refuses charges and shows the tip.
  int tips = 0;
  // Adds the result of the comparison, so only tip 10001 is counted.
  BuildingWorld::Current().showTip = [&](int id) { tips += id == 10001; };
  Kitchen* other = world.MakeKitchen(CookType::Cook, {1001}, 3011003);
  other->SetHasStomach(true);
  ScriptedWorker second(true);
  // The zone is a child of the first kitchen, but the handlers are called on the second one
  // directly. Entering and staying together show the tip once.
  other->TriggerEnter(second, zone->transform());
  other->TriggerStay(second, zone->transform());
  EXPECT_FALSE(other->GetChargedManager().IsCharging());
  EXPECT_EQ(tips, 1);
}

// Frame sequences of the player standing in put zones: (frame time, zone building).
TEST_F(KitchenTest, PutIntervalAsFrameSequences) {
  struct Case {
    const char* name;
    std::vector<int> carried;  // bottom first
    std::vector<std::pair<double, int>> steps;  // (game time, building index)
    std::vector<int> left;     // carried afterwards, bottom first
    int puts;                  // accepted items
  };
  // In the first row the puts at 0 and 0.12 succeed, while those at 0.05 and 0.1 come too early.
  // In the second, the other building accepts after only 0.02. In the third, 1001 and 1002 go in
  // one per step, the last step finds nothing the kitchen accepts, and both 1003 stay.
  const std::vector<Case> cases = {
      {"same building waits the interval", {1001, 1001, 1001}, {{0, 0}, {0.05, 0}, {0.1, 0}, {0.12, 0}}, {1001}, 2},
      {"another building at once", {1001, 1001}, {{0, 0}, {0.02, 1}}, {}, 2},
      {"refused items keep their order", {1001, 1003, 1002, 1003}, {{0, 0}, {0.2, 0}, {0.4, 0}}, {1003, 1003}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New kitchens and a new player for each case, so neither the shelves nor the interval carry
    // over.
    Kitchen* a = world.MakeKitchen(CookType::Cook, {1001, 1002});
    Kitchen* b = world.MakeKitchen(CookType::Cook, {1001}, 3011009);
    ScriptedWorker player(true);
    for (int id : c.carried) player.items.push_back(world.MakeItem(id));
    for (auto [t, which] : c.steps) {
      // The worker's clock is set by hand, so the interval is measured against the table's times.
      player.now = t;
      player.Put(which == 0 ? *a : *b);
    }
    std::vector<int> left;
    for (auto& it : player.items) left.push_back(it->ItemId);
    EXPECT_EQ(left, c.left);
    size_t onShelves = 0;
    // Counts both kitchens together, since a row may put into either of them.
    for (Kitchen* k : {a, b})
      for (auto& s : k->Containers()) onShelves += s->Items().size();
    EXPECT_EQ(onShelves, static_cast<size_t>(c.puts));
  }
}

TEST_F(KitchenTest, TrashBinKeepsTheBigFishAndTheWineBox) {
  auto* go = engine::GameObject::Create("TrashBin");
  auto* bin = go->AddComponent<TrashBin>();
  EXPECT_FALSE(bin->OnlyTakeOne);
  struct Case {
    bool player, customer;
    std::vector<int> carried;
    std::vector<int> kept;
    bool sound;
  };
  // Items 1008 and 1009 are kept whoever carries them. The sound depends on the player having
  // carried something, not on something being thrown away: it plays in the second row, where all
  // is kept, but not for empty hands or for a worker who is not the player.
  const std::vector<Case> cases = {
      {true, false, {1001, 1008, 1002, 1009}, {1008, 1009}, true},
      {true, false, {1008}, {1008}, true},
      {true, false, {}, {}, false},
      {false, false, {1001, 1009}, {1009}, false},
  };
  for (const Case& c : cases) {
    // The world outlives the cases, so sounds of the previous row must be cleared.
    world.sounds.clear();
    ScriptedWorker role(c.player, c.customer);
    for (int id : c.carried) role.items.push_back(world.MakeItem(id));
    bin->DiscardItem(role);
    std::vector<int> kept;
    for (auto& it : role.items) kept.push_back(it->ItemId);
    EXPECT_EQ(kept, c.kept);
    // The discard is counted once per call, even when nothing is carried or all of it is kept.
    EXPECT_EQ(role.discards, 1);
    EXPECT_EQ(!world.sounds.empty(), c.sound);
    if (c.sound) {
      EXPECT_EQ(world.sounds[0].first, 7);
    }
    EXPECT_EQ(role.destroyed.size(), c.carried.size() - c.kept.size());  // no discard point: at once
  }
  // A customer walking through keeps everything (the collider handler asks who it is).
  ScriptedWorker customer(false, true);
  customer.items.push_back(world.MakeItem(1001));
  auto* body = engine::GameObject::Create("Customer");
  auto* collider = body->AddComponent<engine::BoxCollider>();
  BuildingWorld::Current().workerOf = [&](engine::Collider&) -> StationWorker* { return &customer; };
  bin->OnTriggerEnter(*collider);
  EXPECT_EQ(customer.items.size(), 1u);
  // Zero discards shows that the bin turned the customer away before discarding, rather than
  // merely finding nothing to throw away.
  EXPECT_EQ(customer.discards, 0);
}

}  // namespace
}  // namespace game::test
