/*
 * Loads the shipped dining table, cash register and unlock pad and checks that their components
 * find the parts they need once instantiated. The fixture registers engine, building and unlock
 * components first, then turns a content file into a live object inside the scripted World. The
 * table and register are checked as they wake, while the pad is also initialised with a made-up
 * unlock row to see which bubble it shows and how it writes the cost.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "building_test_support.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/register_buildings.h"
#include "game/data/stage_rows.h"
#include "game/frame/asset_utility.h"
#include "game/progress/unlock_module.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(LADLE_SOURCE_DIR) / "content";

class MoneyContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    RegisterBuildingComponents();
    // The pad's component has a registration of its own, apart from the buildings'.
    RegisterUnlockModuleComponents();
  }
  // Takes a path relative to the content folder, so scene objects and preload prefabs share one
  // loader. On failure it records the error and returns null, which callers must check.
  engine::GameObject* Load(const std::string& asset) {
    std::string error;
    templ = engine::SceneLoader::LoadTemplateFile((kContent / asset).string(), error);
    EXPECT_TRUE(templ) << error;
    return templ ? engine::Instantiate(*templ) : nullptr;
  }
  World world;
  // Placed after world so that it is destroyed before the engine world owns.
  std::unique_ptr<engine::GameObject> templ;
};

TEST_F(MoneyContentTest, TheTableWakesWithItsSeats) {
  engine::GameObject* go = Load(AssetUtility::GetSceneObjectAsset("DiningTable"));
  ASSERT_NE(go, nullptr);
  auto* t = go->GetComponent<DiningTable>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->KitchenId, 3011001);
  ASSERT_EQ(t->SeatCount(), 4u);
  for (const SitPoint& p : t->SitPoints) {
    EXPECT_TRUE(p.SitTransform && p.EatTransform && p.TrrigerArea);
  }
  // Compares addresses: a freshly woken table must hand out its own first seat, not a copy or a
  // later one.
  EXPECT_EQ(t->GetEmptyAndCleanSit(), &t->SitPoints[0]);
  ASSERT_NE(t->transform().Find("prefab"), nullptr);
  EXPECT_EQ(t->transform().Find("prefab")->childCount(), 1u);
}

TEST_F(MoneyContentTest, TheRegisterWakesWithItsCounterAndWorkPoint) {
  engine::GameObject* go = Load(AssetUtility::GetSceneObjectAsset("CashRigster"));
  ASSERT_NE(go, nullptr);
  auto* r = go->GetComponent<CashRigster>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->BuildingType, 50000);
  ASSERT_NE(r->GetWorkTrans(), nullptr);
  EXPECT_EQ(r->GetWorkTrans()->gameObject().name(), "WorkPoint");
  ASSERT_NE(r->CashRoot(), nullptr);
  EXPECT_EQ(r->CashRoot()->gameObject().name(), "CashPoint");
}

TEST_F(MoneyContentTest, ThePadFindsItsBubbleAndLevelGroup) {
  engine::GameObject* go = Load(AssetUtility::GetPrefabAsset("Preload/UnlockPoint"));
  ASSERT_NE(go, nullptr);
  auto* pad = go->GetComponent<UnLockModule>();
  ASSERT_NE(pad, nullptr);
  // Paths are checked by name one at a time, so a renamed node is reported by its path and the
  // remaining ones are still tried.
  for (const char* path : {"TipsCanvas/Normal/CashImage/CashText", "TipsCanvas/Normal/ProgressImage",
                           "TipsCanvas/Normal/NotEnoughImage", "TipsCanvas/NameText", "TipsCanvas/LvUp/ProgressImage",
                           "TipsCanvas/LvUp/NotEnoughImage", "TipsCanvas/LvUp/Icon", "TipsCanvas/LvUp/coin",
                           "TipsCanvas/LvUp/text"})
    EXPECT_NE(go->transform().Find(path), nullptr) << path;
  TBUnlockBase row;
  row.Id = 1;
  row.UnlockType = 1;
  row.Cost = 12345;
  // Reports nothing paid and nothing bought and ignores all writes, so what the pad shows comes
  // from the row and not from saved progress.
  struct NoProgress : IUnlockProgress {
    std::optional<int> PaidInto(int) const override { return 0; }
    bool IsBought(int) const override { return false; }
    void AddUnlock(int) override {}
    void AddCurrentLock(int) override {}
    void RemoveCurrentLock(int) override {}
    void RemoveCurrentLockBubble(int) override {}
    void PayStep(int, int, int) override {}
    void Save() override {}
  } progress;
  pad->Init(progress, row, 345);
  auto* text = go->transform().Find("TipsCanvas/Normal/CashImage/CashText")->gameObject().GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  // A cost of 12345 is shortened to whole thousands with a K.
  EXPECT_EQ(text->text, "12K");
  // An unlock type of 1 shows the Normal bubble and hides the LvUp one, and the not-enough mark
  // starts hidden.
  EXPECT_TRUE(go->transform().Find("TipsCanvas/Normal")->gameObject().activeSelf());
  EXPECT_FALSE(go->transform().Find("TipsCanvas/LvUp")->gameObject().activeSelf());
  EXPECT_FALSE(go->transform().Find("TipsCanvas/Normal/NotEnoughImage")->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
