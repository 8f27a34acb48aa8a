#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "framework/core/register_framework.h"
#include "game/frame/asset_utility.h"
#include "game/frame/procedures.h"
#include "game/frame/register_frame.h"
#include "game/register_game.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(LADLE_SOURCE_DIR) / "content";

// Field k of a design-table row is column k (field 0 is free); comment and empty lines are skipped.
std::vector<std::string> Column(const std::string& table, int column) {
  std::vector<std::string> out;
  std::ifstream in(kContent / AssetUtility::GetDataTableAsset(table, false));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    std::string cell = static_cast<size_t>(column) < fields.size() ? fields[column] : "";
    while (!cell.empty() && cell.front() == '"') cell.erase(cell.begin());
    while (!cell.empty() && cell.back() == '"') cell.pop_back();
    out.push_back(cell);
  }
  return out;
}

void ExpectTemplate(const std::string& assetPath, const std::string& name) {
  SCOPED_TRACE(assetPath);
  std::string error;
  auto tree = engine::SceneLoader::LoadTemplateFile((kContent / assetPath).string(), error);
  ASSERT_TRUE(tree) << error;
  EXPECT_EQ(tree->name(), name) << "a pool is named after its template";
}

struct ContentTest : ::testing::Test {
  engine::Engine engine;
  void SetUp() override {
    RegisterAllComponents();
  }
};

TEST_F(ContentTest, EveryTemplateStartUpLoadsResolvesUnderItsFolder) {
  for (const std::string& n : ProcedurePreload::Preloads()) ExpectTemplate(AssetUtility::GetPreLoadAsset(n), n);
  // The row-named templates: checked for every table that has shipped.
  struct Named {
    const char* table;
    int column;
    std::string (*path)(const std::string&);
  };
  const Named named[] = {
      {"ItemBase", 3, &AssetUtility::GetItemAsset},
      {"CharacterPrefab", 3, &AssetUtility::GetPlayerAsset},
      {"BuildUpgradeBase", 6, &AssetUtility::GetPrefabAsset},
      {"BuildUpgradeBase", 7, &AssetUtility::GetPrefabAsset},
  };
  for (const Named& n : named)
    for (const std::string& name : Column(n.table, n.column)) ExpectTemplate(n.path(name), name);
}

TEST_F(ContentTest, BootSceneHoldsTheFrameworkAndItsObjects) {
  std::string error;
  int id = engine::SceneLoader::LoadSceneFile(
      engine, (kContent / "Assets/GameAssets/Scenes/Boot.json").string(), true, error);
  ASSERT_NE(id, 0) << error;
  engine::SceneData* scene = engine.GetScene(id);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->persistent);
  std::vector<std::string> roots;
  for (auto& r : scene->roots) roots.push_back(r->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"GameFramework", "Pool", "EnterGameLoading", "GameSetting", "AdManager"}));
  EXPECT_FALSE(scene->roots[1]->activeSelf()) << "idle pooled copies neither draw nor trigger";
}

}  // namespace
