/*
 * Loads the trade pad and the fish car from their shipped template files and checks that the
 * children and components looked up on them by name or type are there. The engine comes first,
 * then component registration, then the loads, and each loaded tree is asserted before it is read.
 * A renamed child in a template shows up here with its path in the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_file.h"
#include "game/frame/asset_utility.h"
#include "game/app/register_game.h"
#include "game/world/trade_area.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(LADLE_SOURCE_DIR) / "content";

// A failed load is reported with the loader's error text but does not stop the test, and null
// comes back, so callers assert on the result before using it.
std::shared_ptr<engine::GameObject> Load(const std::string& name) {
  std::string error;
  auto tree = engine::SceneLoader::LoadTemplateFile((kContent / AssetUtility::GetPreLoadAsset(name)).string(), error);
  EXPECT_TRUE(tree) << error;
  return tree;
}

TEST(PlayTemplates, TradePadAndFishCarCarryWhatThePlaysLookUp) {
  engine::Engine engine;
  RegisterAllComponents();
  auto pad = Load("TradeArea");
  ASSERT_TRUE(pad);
  auto* box = pad->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(pad->GetComponent<TradeArea>(), nullptr) << "the pool is shared: each creator adds the pad itself";
  for (const char* path : {"TipsCanvas/Bg", "TipsCanvas/Bg/CashImage", "TipsCanvas/Bg/CashImage/CashText",
                           "TipsCanvas/Bg/ProgressImage", "TipsCanvas/Bg/NotEnoughImage", "TipsCanvas/Bg/IconImage",
                           "TipsCanvas/Bg/IconImage/VideoIcon", "TipsCanvas/Bg/IconImage/FreeIcon", "TipsCanvas/NameText"})
    EXPECT_NE(pad->transform().Find(path), nullptr) << path;

  auto car = Load("FishCar");
  ASSERT_TRUE(car);
  engine::Transform* goods = car->transform().Find("Goods_Bigfish");
  ASSERT_NE(goods, nullptr);
  EXPECT_NE(goods->gameObject().GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << "the fish is drawn";
  EXPECT_NE(car->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
}

}  // namespace
