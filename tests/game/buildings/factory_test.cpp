/*
 * Feeds a factory with two kinds of input and checks when it starts a production, what it uses up,
 * where goods are shown and which counts it stores. MakeFactory builds the object tree and sets
 * the length of a production, and Run then lets time pass. The limits come from a level row held
 * by the fixture, which a test can change before building. The last test replaces the scripted
 * services with a real profile on disk.
 */
#include "game/buildings/factory.h"

#include <gtest/gtest.h>

#include "../progress/profile_test_support.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "fishing_farm_test_support.h"
#include "game/buildings/behaiver.h"
#include "game/data/stage_rows.h"
#include "game/frame/timer_manager.h"

namespace game::test {
namespace {

constexpr double kDt = 1.0 / 20;
// The order matters: MakeFactory lists kA before kB, so lacks are reported for kA first and each
// production draws kB, the last kind.
constexpr int kA = 1002, kB = 1003;

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timer manager is shared by the process, so timers left over from another test must not
    // fire in this one.
    TimerManager::Instance().CancelAllTimer();
    TimerManager::Instance().Init();
    // Serves as the limit for each input kind and for the finished products alike.
    row.CarryUpgrade = 3;
    world.levelOf = 1;
    world.levelRow = &row;
  }
  void TearDown() override { TimerManager::Instance().CancelAllTimer(); }

  // The root wakes last, when slots, kinds and colliders are in place, since stored counts are put
  // on the slots at that point. duration is the length of one production in seconds. With endPoint
  // set, a used input first travels there.
  Factory* MakeFactory(int productPoints = 3, bool endPoint = false, float duration = 2) {
    auto* root = engine::GameObject::Create("Factory");
    root->SetActive(false);
    auto* f = root->AddComponent<Factory>();
    f->BuildingId = 8011001;
    f->ProductItemId = 21003;
    for (int i = 0; i < productPoints; ++i)
      f->ProductPoints.push_back(&MakeChild(root, "P" + std::to_string(i), {float(i), 0, 0})->transform());
    for (int id : {kA, kB}) {
      auto* kindGo = MakeChild(root, "Kind" + std::to_string(id));
      auto* kind = kindGo->AddComponent<ComsumeItem>();
      kind->ItemId = id;
      for (int i = 0; i < 3; ++i) kind->ComsumePoints.push_back(&MakeChild(kindGo, "S" + std::to_string(i))->transform());
      f->ComsumeItems.push_back(kind);
    }
    put = MakeChild(root, "PutCollider");
    take = MakeChild(root, "TakeCollider");
    f->PutCollider = &put->transform();
    f->TakeCollider = &take->transform();
    if (endPoint) f->EndPoint = &MakeChild(root, "EndPoint", {0, 1, -1})->transform();
    MakeChild(root, "Machine")->AddComponent<SimpleBehaiver>()->duration = duration;
    root->SetActive(true);
    return f;
  }
  // Moves the engine and then the timers by the same step, so work waiting on either goes forward.
  // The margin keeps rounding from adding a step: 1 s is 20 steps.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kDt) {
      world.engine.Frame(kDt);
      TimerManager::Instance().Update(kDt, kDt);
    }
  }
  // at() fails for a kind the factory does not know, where a plain 0 would hide the mistake.
  size_t Held(Factory& f, int id) { return f.GetComsumeItemList().at(id).size(); }

  ProducerTestWorld world;
  TBBuildUpgradeBase row;
  engine::GameObject *put = nullptr, *take = nullptr;
};

// With no level the limit is 0, so even the right kinds are refused. The lack report is still
// present but names nothing, as asking for goods that would be refused makes no sense.
TEST_F(FactoryTest, RefusesEveryInputBeforeItsLevelIsKnown) {
  world.levelOf = -1;
  Factory* f = MakeFactory();
  EXPECT_EQ(f->PutMax(), 0);
  for (int id : {kA, kB, 1001}) EXPECT_FALSE(f->PutItem(world.MakeItem(id), nullptr)) << id;
  EXPECT_FALSE(f->PutItem(nullptr, nullptr));
  EXPECT_FALSE(f->GetLackItem()->IsLack);
}

TEST_F(FactoryTest, ProducesOnlyWithEveryKindAndRoomAndDrawsTheLastKind) {
  Factory* f = MakeFactory();
  EXPECT_FALSE(f->PutItem(world.MakeItem(1001), nullptr)) << "not an input kind";
  ASSERT_TRUE(f->PutItem(world.MakeItem(kA), nullptr));
  Run(1);
  EXPECT_FALSE(f->IsProducting) << "waits for every kind";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f->PutItem(world.MakeItem(kB), nullptr));
  EXPECT_FALSE(f->PutItem(world.MakeItem(kB), nullptr)) << "beyond PutMax";
  Run(0.3);
  EXPECT_TRUE(f->IsProducting);
  EXPECT_EQ(Held(*f, kB), 2u);
  EXPECT_EQ(Held(*f, kA), 1u);
  EXPECT_EQ(world.recycled["Lemon"], 1);
  // Together with the 0.3 s before, this leaves time for three productions of 2 s. They use up the
  // three kB, while the single kA stays.
  Run(6.5);
  ASSERT_EQ(f->Products().size(), 3u);
  EXPECT_FALSE(f->IsProducting) << "full at TakeMax";
  EXPECT_EQ(Held(*f, kB), 0u);
  EXPECT_EQ(Held(*f, kA), 1u) << "the other kinds are filled once";
  EXPECT_EQ(f->Products()[2]->go->transform().parent(), f->ProductPoints[2].Get());
  ASSERT_TRUE(f->PutItem(world.MakeItem(kB), nullptr));
  Run(1);
  EXPECT_FALSE(f->IsProducting);
  ASSERT_NE(f->TakeItem(), nullptr);
  Run(0.1);
  EXPECT_TRUE(f->IsProducting) << "taking from a full factory starts the next production";
}

// A production of 0.05 s is over within one step, long before its input arrives. That separates
// the two conditions: the product is done, yet the moving input alone holds back the next start.
TEST_F(FactoryTest, NoProductionWhileAnInputMovesToTheEndPoint) {
  Factory* f = MakeFactory(3, true, 0.05f);
  f->PutItem(world.MakeItem(kA), nullptr);
  f->PutItem(world.MakeItem(kB), nullptr);
  f->PutItem(world.MakeItem(kB), nullptr);
  Run(0.1);
  ASSERT_TRUE(f->IsComsuming());
  EXPECT_EQ(f->Products().size(), 1u) << "the product is done";
  EXPECT_FALSE(f->IsProducting);
  EXPECT_EQ(Held(*f, kB), 1u) << "no second production yet";
  Run(0.3);
  EXPECT_EQ(Held(*f, kB), 0u);
}

// No frame runs between the steps, so no production uses up inputs and the numbers fall by exactly
// one per put. kB is named only once kA is full. A put of 0 adds nothing.
TEST_F(FactoryTest, ReportsLacksInListOrder) {
  Factory* f = MakeFactory();
  struct Step {
    int put;
    bool lack;
    int id, num;
  };
  world.levelRow = &row;
  for (const Step& s : {Step{0, true, kA, 3}, Step{kA, true, kA, 2}, Step{kA, true, kA, 1}, Step{kA, true, kB, 3},
                        Step{kB, true, kB, 2}, Step{kB, true, kB, 1}, Step{kB, false, 0, 0}}) {
    if (s.put) {
      ASSERT_TRUE(f->PutItem(world.MakeItem(s.put), nullptr));
    }
    auto lack = f->GetLackItem();
    ASSERT_TRUE(lack.has_value());
    EXPECT_EQ(lack->IsLack, s.lack);
    if (!s.lack) continue;
    EXPECT_EQ(lack->ItemId, s.id);
    EXPECT_EQ(lack->LackNum, s.num);
    EXPECT_EQ(lack->NeedNum, 3);
  }
}

// Three slots per kind limit what comes back: 4 stored inputs become 3, and 9 stored products
// become 3. The surplus is logged, and the smaller count is what gets stored again.
TEST_F(FactoryTest, StoredCountsComeBackOnTheFirstSlotsClampedToThem) {
  struct Case {
    int products, inputs;
    size_t shownProducts, shownInputs;
    bool logged;
  };
  for (const Case& c : {Case{2, 4, 2, 3, true}, Case{9, 1, 3, 1, true}, Case{0, 0, 0, 0, false}}) {
    SCOPED_TRACE(c.products);
    engine::LogCapture log;
    world.ints = {{"1_8011001_21003", c.products}, {"1_8011001_1003", c.inputs}};
    Factory* f = MakeFactory();
    ASSERT_EQ(f->Products().size(), c.shownProducts);
    ASSERT_EQ(Held(*f, kB), c.shownInputs);
    for (size_t i = 0; i < c.shownProducts; ++i)
      EXPECT_EQ(f->Products()[i]->go->transform().parent(), f->ProductPoints[i].Get());
    EXPECT_EQ(log.Contains("kept"), c.logged);
    // Destroyed at once, because the counts are written on the way out and the next lines read
    // them.
    engine::DestroyImmediate(&f->gameObject());
    EXPECT_EQ(world.ints["1_8011001_21003"], static_cast<int>(c.shownProducts));
    EXPECT_EQ(world.ints["1_8011001_1003"], static_cast<int>(c.shownInputs));
    EXPECT_EQ(world.ints["1_8011001_1002"], 0);
  }
}

// The row allows 5, but there are two product points and three input slots. At 0.1 s each, 2 s
// would be enough for all three kB, so only the missing place can stop production at two.
TEST_F(FactoryTest, ATakeMaxAboveTheSlotsStopsAtTheSlots) {
  row.CarryUpgrade = 5;
  Factory* f = MakeFactory(2, false, 0.1f);
  f->PutItem(world.MakeItem(kA), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f->PutItem(world.MakeItem(kB), nullptr));
  EXPECT_FALSE(f->PutItem(world.MakeItem(kB), nullptr)) << "only three slots of the kind";
  Run(2);
  EXPECT_EQ(f->Products().size(), 2u);
  EXPECT_FALSE(f->IsProducting);
}

TEST_F(FactoryTest, ThePlayerPutsAndTakesInItsZones) {
  world.ints = {{"1_8011001_21003", 1}};
  Factory* f = MakeFactory();
  ProducerWorker player{true}, carrier{false};
  player.items.push_back(world.MakeItem(kA));
  // The carrier tries each zone before the player, while there is still something to put or take,
  // so its failure shows a refusal and not an empty shelf.
  f->TriggerStay(carrier, put->transform());
  f->TriggerStay(player, put->transform());
  EXPECT_TRUE(player.items.empty());
  f->TriggerStay(carrier, take->transform());
  EXPECT_EQ(carrier.takes, 0);
  f->TriggerStay(player, take->transform());
  EXPECT_EQ(player.items.size(), 1u);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The counts go through the real profile store.
TEST_F(FactoryTest, CountsSurviveARestartThroughTheProfile) {
  testing_support::ProfileOnDisk disk;
  ASSERT_TRUE(disk.IsOpen());
  disk.profile().Init();
  disk.profile().SetGuideStape(10);  // past the tutorial: a start keeps the store
  // Clears the scripted services first, so the counts can reach only what WireProducerServices
  // connects.
  game::ProducerWorld::Current() = game::ProducerWorld{};
  WireProducerServices();
  Factory* f = MakeFactory();
  f->PutItem(world.MakeItem(kA), nullptr);
  f->PutItem(world.MakeItem(kA), nullptr);
  // Writes the counts while the factory still stands; the restart then has to bring back the two
  // kA from the disk.
  f->SerilizeItem();
  disk.Restart();
  EXPECT_EQ(disk.store().GetInt("1_8011001_1002", -1), 2);
  Factory* again = MakeFactory();
  EXPECT_EQ(Held(*again, kA), 2u);
}

}  // namespace
}  // namespace game::test
