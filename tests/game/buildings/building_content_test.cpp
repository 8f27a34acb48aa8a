/*
 * Loads the shipped kitchen, trash bin and item files from the content folder and checks that the
 * building code finds the children, tags and animation states it relies on. Buildings are
 * instantiated, so their components wake inside the scripted World, whose item rows and unlock
 * flags decide which shelves open. The two item models are just inspected as templates. Component
 * registration has to come before any load, which SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "building_test_support.h"
#include "engine/registry.h"
#include "engine/render/animator.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "game/buildings/register_buildings.h"
#include "game/buildings/trash_bin.h"
#include "game/frame/asset_utility.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(LADLE_SOURCE_DIR) / "content";

class BuildingContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    RegisterBuildingComponents();
    // These are the producer types of items 1001 and 1002 in the test rows. Item 1003 comes from
    // type 71000, which stays unset and so reads as locked; that is what closes the grill's second
    // shelf.
    world.typeUnlocked[20000] = world.typeUnlocked[70000] = true;
  }
  // Returns null after recording a failure, so callers assert on the result before using it. The
  // template is kept in the fixture, and a second load replaces it.
  engine::GameObject* Load(const std::string& name) {
    std::string error;
    templ = engine::SceneLoader::LoadTemplateFile((kContent / AssetUtility::GetSceneObjectAsset(name)).string(), error);
    EXPECT_TRUE(templ) << error;
    return templ ? engine::Instantiate(*templ) : nullptr;
  }
  World world;
  // Declared after world, so it is destroyed first, while the engine inside world still exists.
  std::unique_ptr<engine::GameObject> templ;
};

TEST_F(BuildingContentTest, KitchensWakeWithEveryChildTheyUse) {
  struct Case {
    const char* name;
    int id;
    CookType type;
    int food;
    std::vector<int> lockedFoods;  // shelves whose producers are not open yet
  };
  // Both kitchens run in the same world, one after the other. The grill expects two shelves (1001
  // open, 1003 locked) and the drink kitchen one.
  for (const Case& c : {Case{"Kitchen_Grill", 3011001, CookType::Cook, 1001, {1003}},
                        Case{"Kitchen_Drink", 3011002, CookType::Drink, 1002, {}}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = Load(c.name);
    ASSERT_NE(go, nullptr);
    auto* k = go->GetComponent<Kitchen>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->BuildingId, c.id);
    EXPECT_EQ(k->BuildingType, KITCHEN_TYPE);
    EXPECT_EQ(k->CookType, c.type);
    ASSERT_EQ(k->FoodPoints.size(), 1 + c.lockedFoods.size());
    EXPECT_EQ(k->FoodPoints[0].FoodId, c.food);
    EXPECT_TRUE(k->FoodPoints[0].IsUnlock);
    // Shelf 0 is the open one checked above, so locked food i sits at shelf i + 1.
    for (size_t i = 0; i < c.lockedFoods.size(); ++i) {
      const FoodPoint& p = k->FoodPoints[i + 1];
      EXPECT_EQ(p.FoodId, c.lockedFoods[i]);
      EXPECT_FALSE(p.IsUnlock);
      EXPECT_FALSE(p.Point->gameObject().activeSelf()) << "a locked shelf is hidden";
      ItemPtr raw = world.MakeItem(p.FoodId);
      ASSERT_NE(raw, nullptr);
      EXPECT_FALSE(k->PutItem(raw, nullptr)) << "a locked shelf takes nothing";
    }
    EXPECT_EQ(k->GetTakePoint()->name(), "beicai");
    ASSERT_NE(k->GetWorkTrans(), nullptr);
    EXPECT_EQ(go->transform().Find("wok/trigger")->gameObject().tag(), "CookArea");
    EXPECT_EQ(go->transform().Find("FoodArea")->gameObject().tag(), "FoodArea");
    auto* marker = go->transform().Find("biaoshi")->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(marker->currentState(), "biaoshi_Small");
    if (c.type == CookType::Drink) {
      auto* juice = go->transform().Find("work/Machine_Juice")->gameObject().GetComponent<engine::Animator>();
      ASSERT_NE(juice, nullptr);
      // State names must match the content letter for letter, "nomal" included.
      EXPECT_TRUE(juice->HasState("Product") && juice->HasState("nomal"));
    }
    // A raw item put from the scene lands on the shelf's pile.
    ASSERT_TRUE(k->PutItem(world.MakeItem(c.food), nullptr));
    // Lands any flight of up to one second, so the item is counted on the pile and not in the air.
    world.TickFlights(1);
    EXPECT_EQ(k->Containers()[0]->Items().size(), 1u);
  }
}

TEST_F(BuildingContentTest, TrashBinHasItsDiscardPoint) {
  engine::GameObject* go = Load("TrashBin");
  ASSERT_NE(go, nullptr);
  auto* bin = go->GetComponent<TrashBin>();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->BuildingId, 9011001);
  ASSERT_TRUE(bin->DiscardPoint);
  EXPECT_EQ(bin->DiscardPoint->gameObject().name(), "DiscardPoint");
}

TEST_F(BuildingContentTest, CountedModelsHaveTheirPieces) {
  std::string error;
  auto fish = engine::SceneLoader::LoadTemplateFile((kContent / AssetUtility::GetItemAsset("BigFish")).string(), error);
  ASSERT_TRUE(fish) << error;
  // Const 6 is the servings plus one: one piece per serving.
  EXPECT_EQ(fish->transform().Find("BigFishCut")->childCount(), std::stoi(world.consts[6]) - 1);
  auto wine = engine::SceneLoader::LoadTemplateFile((kContent / AssetUtility::GetItemAsset("WineBox")).string(), error);
  ASSERT_TRUE(wine) << error;
  EXPECT_NE(wine->transform().Find("BeerBox/BeerBox01"), nullptr);
}

}  // namespace
}  // namespace game::test
