/*
 * Loads the pier, lemon farm and fish ball factory from the content folder and checks the ids,
 * references and stock they have once awake. Components are registered in SetUp, before Load reads
 * a template that names them. Load keeps the template in the fixture and hands the test an
 * instance of it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "fishing_farm_test_support.h"
#include "game/buildings/behaiver.h"
#include "game/buildings/factory.h"
#include "game/buildings/farm.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/register_buildings.h"
#include "game/data/stage_rows.h"
#include "game/frame/asset_utility.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
// Built from the source directory given at compile time, so the tests do not depend on the working
// directory.
const fs::path kContent = fs::path(LADLE_SOURCE_DIR) / "content";

class ProducerContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    RegisterBuildingComponents();
  }
  // A failed load is reported with the loader's own message and returns null, so callers must
  // check the result before they use it. Another Load in the same test replaces the stored
  // template.
  engine::GameObject* Load(const std::string& name) {
    std::string error;
    templ = engine::SceneLoader::LoadTemplateFile((kContent / AssetUtility::GetSceneObjectAsset(name)).string(), error);
    EXPECT_TRUE(templ) << error;
    return templ ? engine::Instantiate(*templ) : nullptr;
  }
  ProducerTestWorld world;
  std::unique_ptr<engine::GameObject> templ;
};

TEST_F(ProducerContentTest, ThePierWakesWithItsPoints) {
  engine::GameObject* go = Load("FishingFarm");
  ASSERT_NE(go, nullptr);
  auto* p = go->GetComponent<FishingFarm>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->BuildingId, 2011001);
  EXPECT_EQ(p->BuildingType, FISH_TYPE);
  EXPECT_EQ(p->ProductItemId, 1001);
  ASSERT_NE(p->WorkPonit.Get(), nullptr);
  EXPECT_EQ(p->WorkPonit->gameObject().name(), "WorkPoint");
  ASSERT_NE(p->ProductPoint.Get(), nullptr);
  ASSERT_NE(p->FishStart.Get(), nullptr);
  ASSERT_NE(p->VirtualCamera.Get(), nullptr);
  EXPECT_EQ(p->GetTakePoint()->name(), "BasketPoint");
  EXPECT_EQ(p->TakeMax, 20);
}

TEST_F(ProducerContentTest, TheLemonFarmWakesFullWithItsModels) {
  engine::GameObject* go = Load("Farm_Lemon");
  ASSERT_NE(go, nullptr);
  auto* f = go->GetComponent<Farm>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->BuildingId, 7011001);
  EXPECT_EQ(f->ProductPoints.size(), 3u);
  // The farm is full on waking: one product for each of its three points.
  EXPECT_EQ(f->Products().size(), 3u);
  EXPECT_NE(go->GetComponent<SimpleBehaiver>(), nullptr);
  EXPECT_FALSE(go->transform().GetChild(1)->gameObject().activeSelf());
}

TEST_F(ProducerContentTest, TheFishBallFactoryTakesFishUpToItsLevel) {
  TBBuildUpgradeBase row;
  row.CarryUpgrade = 10;  // the factory's second level
  // Level and row are set before Load, so they are already there when the factory wakes.
  world.levelOf = 2;
  world.levelRow = &row;
  engine::GameObject* go = Load("Factory_FishBall");
  ASSERT_NE(go, nullptr);
  auto* f = go->GetComponent<Factory>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->BuildingId, 8011001);
  EXPECT_EQ(f->ProductItemId, 1003);
  ASSERT_EQ(f->ComsumeItems.size(), 1u);
  EXPECT_EQ(f->ComsumeItems[0]->ItemId, 1001);
  EXPECT_EQ(f->ComsumeItems[0]->ComsumePoints.size(), 10u);
  EXPECT_EQ(f->ProductPoints.size(), 10u);
  ASSERT_NE(f->EndPoint.Get(), nullptr);
  // Ten fish are accepted, which equals both CarryUpgrade and the number of consume points; the
  // eleventh is refused.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f->PutItem(world.MakeItem(1001), nullptr)) << i;
  EXPECT_FALSE(f->PutItem(world.MakeItem(1001), nullptr));
}

}  // namespace
}  // namespace game::test
