// The wine's road on the second street, through the real start-up chain: the tutorial's points
// stand on the farms, the bucket, its pad and the cutting kitchen; the box taken at the pad goes
// onto the kitchen's counted wine shelf, the guests at its table drink it while the chef works the
// kitchen, and the served-out box brings a new recipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/nav/navigation.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/activities/pad_plays.h"
#include "game/activities/wine_bucket.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/food_container.h"
#include "game/buildings/food_point.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/sit_point.h"
#include "game/characters/player.h"
#include "game/world/role_station.h"
#include "game/data/activity_readers.h"
#include "game/data/activity_rows.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "../newbie_guide_steps.h"
#include "../world/seaside_street.h"

namespace game {
namespace {

using engine::Vec3;

constexpr int kCutKitchen = 6021001, kCutTable = 4021002, kGrapeFarm = 1010051, kBarleyFarm = 1010061;

struct WineStreet : SeasideStreet {
  void TearDown() override {
    if (app) app->Engine().SetHost(nullptr);
    SeasideStreet::TearDown();
  }
  // The second street with its kitchen, the cutting kitchen and the wine workshop bought, watched
  // by a scripted host; `before` runs on the profile just before the street is entered.
  Scene* Seaside(const std::function<void()>& before = nullptr) {
    Scene* scene = SeasideStreet::Seaside({2001, 2003, 2004}, [&] {
      host = std::make_unique<engine::ScriptedHost>(app->Engine().hostInbox());
      app->Engine().SetHost(host.get());
      if (before) before();
    });
    if (!scene || !scene->GetPlayer()) return nullptr;
    for (int i = 0; i < 5; ++i) app->Frame();  // the plays wake
    player = scene->GetPlayer();
    return scene;
  }
  void GoTo(Vec3 at) {
    Place(*player, at);
    app->Frame();
  }
  static Vec3 Child(Scene& scene, int buildingId, const char* path) {
    engine::GameObject* go = scene.GetBuildingObject(buildingId);
    engine::Transform* t = go ? go->transform().Find(path) : nullptr;
    return t ? t->position() : Vec3{1e6f, 0, 0};
  }
  static WineBucket* Bucket() { return LiveWineBucket(); }
  int Carried(int item) const {
    int n = 0;
    for (auto& it : player->GetAllItems()) n += it->ItemId == item;
    return n;
  }
  static void StoreBucket(WineState state) {
    Global::Instance().SetIntCache(WineBucket::StateKey(2), static_cast<int>(state));
  }

  std::unique_ptr<engine::ScriptedHost> host;
  Player* player = nullptr;
};

// The tutorial's arrows stand where the player acts: on the two farms, on the bucket, on its pad
// and on the cutting kitchen's put zone.
TEST_F(WineStreet, TheWineTutorialsPointsStandOnTheFarmsTheBucketItsPadAndTheCuttingKitchen) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(Bucket(), nullptr) << "wine making is open";
  const Vec3 bucket = Bucket()->transform().position();
  const Vec3 pad = Bucket()->transform().Find("TradePoint")->position();
  auto building = [&](int id) { return scene->GetBuildingObject(id)->transform().position(); };
  const struct {
    int steer;
    Vec3 at;
    const char* what;
  } points[] = {
      {1000, building(kGrapeFarm), "grape farm"},   {1001, bucket, "bucket"},
      {1002, building(kBarleyFarm), "barley farm"}, {1003, bucket, "bucket"},
      {1004, pad, "the bucket's pad"},              {1005, Child(*scene, kCutKitchen, "FoodArea"), "cutting kitchen"},
  };
  const auto& steer = *fw::Framework::Get<fw::DataTableService>()->GetDataTable<TBSteer>();
  for (const auto& p : points) {
    const TBSteer* row = steer.GetRow(p.steer);
    ASSERT_NE(row, nullptr) << p.steer;
    std::optional<Vec3> at = SteerPoint(*row);
    ASSERT_TRUE(at) << p.steer;
    Vec3 d = *at - p.at;
    d.y = 0;
    EXPECT_LT(d.Length(), 0.05f) << p.what << " (" << p.steer << ")";
  }
  // The pad and the bucket stand clear of the farms' take zones, a chef's width apart: taking
  // barley must not buy the wine early, nor leave the chef inside the bucket when it comes.
  for (int farm : {kGrapeFarm, kBarleyFarm}) {
    const Vec3 d = building(farm) - pad, e = building(farm) - bucket;
    EXPECT_GE(std::max(std::abs(d.x), std::abs(d.z)), 2.0f) << farm;
    EXPECT_GE(std::max(std::abs(e.x), std::abs(e.z)), 1.0f + 0.8f + 0.8f) << farm;
  }
  // The chef walks onto the bucket, its pad and the put zone.
  auto mesh = engine::Navigation::Mesh();
  ASSERT_TRUE(mesh);
  for (Vec3 at : {bucket, pad, Child(*scene, kCutKitchen, "FoodArea")}) {
    std::optional<Vec3> on = mesh->Snap(at);
    ASSERT_TRUE(on);
    Vec3 d = *on - at;
    d.y = 0;
    EXPECT_LT(d.Length(), 0.2f) << at.x << " " << at.z;
  }
  // The cutting kitchen's wine shelf is a counted one and opens with wine making.
  auto* cut = scene->GetBuildingObject(kCutKitchen)->GetComponent<Kitchen>();
  ASSERT_NE(cut, nullptr);
  bool wineShelf = false;
  for (const auto& shelf : cut->Containers())
    if (shelf->Point().FoodId == kWineBoxItem)
      wineShelf = shelf->Point().IsUnlock && dynamic_cast<SpecialContainer*>(shelf.get()) != nullptr;
  EXPECT_TRUE(wineShelf);
  EXPECT_TRUE(cut->IsWineEmpty());
}

// The finished brew's box, taken at the pad under the tutorial, onto the cutting kitchen: the put
// reports its analytics step; the guests at the kitchen's table drink it while the chef works
// there, and the last serving ends the tutorial and draws the next recipe.
TEST_F(WineStreet, TheBoxOnTheCuttingKitchenIsDrunkByItsGuestsAndBringsTheNextRecipe) {
  Scene* scene = Seaside([] {
    Global::Instance().SetWineGuideStep(1004);
    StoreBucket(WineState::WS_GOT_WINE);
  });
  ASSERT_NE(scene, nullptr);
  WineBucket* bucket = Bucket();
  ASSERT_NE(bucket, nullptr);
  ASSERT_EQ(bucket->GetState(), WineState::WS_GOT_WINE);

  GoTo(bucket->transform().Find("TradePoint")->position());
  ASSERT_TRUE(GameSecondsUntil([&] { return Carried(kWineBoxItem) == 1; }, 10)) << "the free box at the pad";
  EXPECT_EQ(bucket->GetState(), WineState::WS_WAIT_MAKING);
  EXPECT_EQ(Global::Instance().WineGuideStep(), 1005);

  auto* cut = scene->GetBuildingObject(kCutKitchen)->GetComponent<Kitchen>();
  GoTo(Child(*scene, kCutKitchen, "FoodArea"));
  ASSERT_TRUE(GameSecondsUntil([&] { return Carried(kWineBoxItem) == 0; }, 5)) << "the kitchen takes the box";
  EXPECT_EQ(bucket->GetState(), WineState::WS_WineOnTable);
  EXPECT_FALSE(cut->IsWineEmpty());
  std::vector<int> steps = NewbieGuideSteps(*host);
  EXPECT_NE(std::find(steps.begin(), steps.end(), 28), steps.end()) << "the put at the tutorial's last step";

  // The chef works the cutting kitchen; the guests who sit at its table are served the wine.
  GoTo(Child(*scene, kCutKitchen, "wok/trigger"));
  auto* table = scene->GetBuildingObject(kCutTable)->GetComponent<DiningTable>();
  ASSERT_NE(table, nullptr);
  int ordersSeen = 0;
  // The seats are cleaned as soon as a guest leaves: the table's own job is not under test here.
  auto served = [&] {
    ordersSeen += !cut->Orders().empty();
    if (const SitPoint* dirty = table->GetDirtySit()) table->CleanUpSit(dirty, *WorkerOfRole(player));
    return cut->IsWineEmpty();
  };
  ASSERT_TRUE(GameSecondsUntil(served, 900))
      << "six servings drunk; frames with orders " << ordersSeen << ", worker " << (cut->GetChargedManager().Worker != nullptr)
      << ", clean free seat " << (table->GetEmptyAndCleanSit() != nullptr) << ", " << scene->GetBuildingObject(kCutTable)->activeInHierarchy();
  EXPECT_TRUE(GameSecondsUntil([&] { return bucket->GetState() == WineState::WS_NEED_RES; }, 2)) << "a new recipe";
  EXPECT_FALSE(bucket->Needs().empty());
  EXPECT_EQ(Global::Instance().WineGuideStep(), 0);
  steps = NewbieGuideSteps(*host);
  EXPECT_NE(std::find(steps.begin(), steps.end(), 29), steps.end());
}

}  // namespace
}  // namespace game
