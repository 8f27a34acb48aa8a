/*
 * Runs a pier through charging, fishing, catching, stacking, saving and the fishing game on a
 * clock that the test moves by hand. MakePier wakes a pier that fills its basket from the world's
 * store, so Store has to be called before it. Man turns a worker into the one who fishes, and Run
 * alternates the pier's tick with the world's timers and flights. EndProduct is also called
 * directly where a test needs a catch without waiting for the cycle.
 */
#include "game/buildings/fishing_farm.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/transform.h"
#include "fishing_farm_test_support.h"

namespace game::test {
namespace {

constexpr float kDt = 0.1f;
// The key under which the pier's basket is stored; its second part must equal the BuildingId set
// in MakePier.
const char* const kKey = "1_2011001";

class FishingFarmTest : public ::testing::Test {
 protected:
  FishingFarm* MakePier(int numInOnce = 1) {
    auto* root = engine::GameObject::Create("Pier");
    // Inactive until all references are set, because waking already restores the stored basket.
    root->SetActive(false);
    basket = MakeChild(root, "ProductPoint", {2, 0, 0});
    work = MakeChild(root, "WorkPoint", {0, 0, 1});
    start = MakeChild(root, "FishStart", {0, -1, 6});
    take = MakeChild(root, "BasketPoint", {2, 0, -1});
    auto* p = root->AddComponent<FishingFarm>();
    p->BuildingId = 2011001;
    p->BuildingType = FISH_TYPE;
    p->ProductItemId = 1001;
    p->ProductNumInOnce = numInOnce;
    p->ProductPoint = &basket->transform();
    p->WorkPonit = &work->transform();
    p->FishStart = &start->transform();
    p->BasketPoint = &take->transform();
    root->SetActive(true);
    return p;
  }
  // Writes the basket as a JSON list of item ids: Store(2) gives [1001,1001].
  void Store(int fish, int id = 1001) {
    std::string text = "[";
    for (int i = 0; i < fish; ++i) text += (i ? "," : "") + std::to_string(id);
    world.store[kKey] = text + "]";
  }
  // The player charges at the fishing spot and becomes the worker.
  void Man(FishingFarm& p, ProducerWorker& role) {
    // Standing in the zone only starts the charge; the second that follows completes it.
    p.TriggerStay(role, work->transform());
    Run(p, 1.0f);
  }
  void Run(FishingFarm& p, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      // The pier ticks first, so a timer it starts in this step is already aged by the same step's
      // Advance.
      p.Tick(kDt);
      world.Advance(kDt);
    }
  }

  ProducerTestWorld world;
  ProducerWorker player{true};
  engine::GameObject *basket = nullptr, *work = nullptr, *start = nullptr, *take = nullptr;
};

TEST_F(FishingFarmTest, ACatchOfThreeIntoNineteenLandsOneAndNoGuide) {
  // 19 stored fish plus a catch of 3 would make 22; the basket holds 20, so one fish lands. The
  // guide event is not fired for this catch, unlike in the stacking test, where all three fit.
  Store(19);
  world.guide = 2;
  FishingFarm* p = MakePier(3);
  ASSERT_EQ(p->Products().size(), 19u);
  Man(*p, player);
  EXPECT_EQ(p->State(), FisherState::FS_FISH_ING);
  EXPECT_EQ(player.action, "ThrowRod");
  Run(*p, 3.3f);  // the worker's fishing time
  EXPECT_EQ(p->Products().size(), 20u);
  EXPECT_TRUE(p->IsFull());
  EXPECT_EQ(world.EventCount(kEventGuideFishing), 0);
  // Covers the half second before the flight starts and the flight itself, after which the fish
  // hangs under the basket point.
  Run(*p, 1.6f);
  EXPECT_EQ(p->Products().back()->go->transform().parent(), &basket->transform());

  // A full basket holds the worker, who dozes after the wait; the rod timer keeps running.
  Run(*p, 4.0f);
  EXPECT_EQ(p->State(), FisherState::FS_FISH_ING);
  EXPECT_TRUE(player.dozing);
  EXPECT_FALSE(player.progressShown);
  // The timer is already past the fishing time, which is why a single tick after TakeItem is
  // enough to land the next fish.
  EXPECT_GE(p->TotalTimer(), 3.0f);
  ASSERT_NE(p->TakeItem(), nullptr);
  p->Tick(kDt);
  EXPECT_EQ(p->Products().size(), 20u) << "the first fish taken is replaced on the next frame";
}

TEST_F(FishingFarmTest, CatchesStackByHeightAndAnnounceTheTutorial) {
  world.guide = 2;
  FishingFarm* p = MakePier(3);
  // One call yields ProductNumInOnce fish, here three, and needs no worker at the pier.
  p->EndProduct(1001);
  EXPECT_EQ(p->Products().size(), 3u) << "fish join the basket before they fly";
  EXPECT_EQ(world.EventCount(kEventGuideFishing), 1);
  EXPECT_TRUE(world.flights.empty()) << "the flight waits half a second";
  world.Advance(0.5f);
  EXPECT_EQ(world.flights.size(), 3u);
  // The guide step moves on while the fish are in the air; once they are down,
  // kEventGuideFishingAdd has been fired once for each of the three.
  world.guide = 3;
  world.Advance(1.0f);
  ASSERT_EQ(p->Products().size(), 3u);
  // A 1001 fish is 0.25 high, so the three lie at 0, 0.25 and 0.5.
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(p->Products()[i]->go->transform().localPosition().y, 0.25f * i);
  EXPECT_EQ(world.EventCount(kEventGuideFishingAdd), 3);
}

TEST_F(FishingFarmTest, AFishTakenInTheAirStaysWithItsTaker) {
  FishingFarm* p = MakePier(1);
  p->EndProduct(1001);
  // Taken while its flight is still waiting to start. The 2 s below outlast both wait and flight,
  // and the fish must not be pulled back to the basket.
  ItemPtr fish = p->TakeItem();
  ASSERT_NE(fish, nullptr);
  auto* hand = engine::GameObject::Create("Hand");
  fish->go->transform().SetParent(&hand->transform());
  world.Advance(2.0f);
  EXPECT_EQ(fish->go->transform().parent(), &hand->transform());
}

TEST_F(FishingFarmTest, ThePlayerTakingOverGetsTheFishingButtonAndLosesItOnLeaving) {
  FishingFarm* p = MakePier();
  ProducerWorker fisher{false};
  // The fisher is charged through the manager directly; the player later comes in through the zone
  // and displaces it, which clears the fisher's station.
  p->GetChargedManager().StartCharged(fisher);
  Run(*p, 1.0f);
  ASSERT_EQ(p->GetChargedManager().Worker, &fisher);
  EXPECT_EQ(world.EventCount(kEventFishPlay), 0) << "a hired fisher offers no fishing game";

  Man(*p, player);
  ASSERT_EQ(p->GetChargedManager().Worker, &player);
  EXPECT_EQ(fisher.station, nullptr);
  EXPECT_EQ(world.EventCount(kEventFishPlay), 1);
  EXPECT_TRUE(world.LastBool(kEventFishPlay));
  EXPECT_EQ(world.fishBuild, p);
  EXPECT_EQ(player.position, work->transform().position());

  // Leaving fires the same event again, now with false, and clears fishBuild, so the button and
  // the pier reference go together.
  p->GetChargedManager().ClearWorkStatus(player, nullptr);
  EXPECT_EQ(world.EventCount(kEventFishPlay), 2);
  EXPECT_FALSE(world.LastBool(kEventFishPlay));
  EXPECT_EQ(world.fishBuild, nullptr);
}

TEST_F(FishingFarmTest, TheCycleStandsStillDuringTheFishingGameWhoseCatchesLand) {
  FishingFarm* p = MakePier();
  Man(*p, player);
  Run(*p, 1.0f);
  const float before = p->TotalTimer();
  // The hook reports a running game only if fishBuild is this pier, which holds because the player
  // became its worker above.
  world.fishGame = true;
  Run(*p, 5.0f);
  EXPECT_FLOAT_EQ(p->TotalTimer(), before);
  EXPECT_TRUE(p->Products().empty());
  // A catch handed in during the game still flies and lands, although the pier's own cycle stands
  // still.
  p->EndProduct(1002);
  Run(*p, 1.6f);
  ASSERT_EQ(p->Products().size(), 1u);
  EXPECT_EQ(p->Products()[0]->ItemId, 1002);
  world.fishGame = false;
  // The second fished before the game still counts: 1.0 s plus 2.1 s passes the fishing time of 3
  // s, while 2.1 s alone would not.
  Run(*p, 2.1f);
  EXPECT_EQ(p->Products().size(), 2u);
}

TEST_F(FishingFarmTest, TheBasketSurvivesARestart) {
  FishingFarm* p = MakePier();
  for (int id : {1001, 1002, 1001}) p->EndProduct(id);
  world.Advance(2);
  // The store belongs to the fixture's world and outlives the pier, so the next pier with the same
  // id can read it.
  engine::DestroyImmediate(&p->gameObject());
  EXPECT_EQ(world.store[kKey], "[1001,1002,1001]");

  FishingFarm* again = MakePier();
  ASSERT_EQ(again->Products().size(), 3u);
  EXPECT_EQ(again->Products()[1]->ItemId, 1002);
  EXPECT_FLOAT_EQ(again->Products()[1]->go->transform().localPosition().y, 0.25f);
  // Heights add up by kind: 0.25 for the 1001 at the bottom and 0.2 for the 1002 above it give
  // 0.45.
  EXPECT_FLOAT_EQ(again->Products()[2]->go->transform().localPosition().y, 0.45f);
  while (again->TakeItem()) {
  }
  // Saving an empty basket writes an empty list, so the old fish do not come back at the next
  // start.
  again->SerilizeItem();
  EXPECT_EQ(world.store[kKey], "[]");
}

TEST_F(FishingFarmTest, BrokenOrOverfullStoredBasketsAreHandled) {
  struct Case {
    std::string text;
    size_t fish;
    // Text the log must contain, or null where no message is asked for.
    const char* log;
  };
  std::string many = "[";
  for (int i = 0; i < 25; ++i) many += (i ? "," : "") + std::string("1001");
  many += "]";
  for (const Case& c : {Case{"", 0, nullptr}, Case{"[1001,", 0, "2011001"}, Case{R"({"0":1})", 0, "not a list"},
                        Case{many, 20, "more than 20"}}) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    world.store[kKey] = c.text;
    FishingFarm* p = MakePier();
    EXPECT_EQ(p->Products().size(), c.fish);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
    EXPECT_EQ(p->IsFull(), c.fish == 20);
    // The pier has to keep working after a bad text: 0 fish become 1, while a full basket stays at
    // 20.
    p->EndProduct(1001);
    EXPECT_EQ(p->Products().size(), std::min<size_t>(c.fish + 1, 20));
    // Removed within the case, so that no pier with the same key is left when the next text is
    // stored.
    engine::DestroyImmediate(&p->gameObject());
  }
}

TEST_F(FishingFarmTest, TheBasketZoneServesOnlyThePlayer) {
  Store(2);
  FishingFarm* p = MakePier();
  ProducerWorker carrier{false};
  p->TriggerStay(carrier, basket->transform());
  EXPECT_EQ(carrier.takes, 0);
  // The test worker gets one fish per take, so entering and staying must each reach Take to empty
  // the basket of two.
  p->TriggerEnter(player, basket->transform());
  p->TriggerStay(player, basket->transform());
  EXPECT_EQ(player.items.size(), 2u);
  EXPECT_EQ(p->GetTakePoint(), take);
  EXPECT_EQ(p->GetWorkTrans(), &work->transform());
}

}  // namespace
}  // namespace game::test
