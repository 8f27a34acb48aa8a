// What the player sees of the shipped content: every template the tables and the code name draws
// something, each building level looks different from (and has more to it than) the level below,
// two kinds of kitchen, character or item never look alike, and every text id the code and the
// tables use is written in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content_columns.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene_file.h"
#include "engine/ui/graphic.h"
#include "game/frame/asset_utility.h"
#include "game/frame/procedures.h"
#include "game/app/register_game.h"

using namespace game;
using content_test::Column;
using content_test::ColumnNamed;
using content_test::kContent;
namespace fs = std::filesystem;

namespace {

struct Looks : ::testing::Test {
  void SetUp() override { RegisterAllComponents(); }

  std::unique_ptr<engine::GameObject> Load(const std::string& assetPath) {
    std::string error;
    auto tree = engine::SceneLoader::LoadTemplateFile((kContent / assetPath).string(), error);
    EXPECT_TRUE(tree) << assetPath << ": " << error;
    return tree;
  }

  // How a template draws: one entry per renderer, its mesh, material and main colour, sorted. Two
  // templates with the same look are drawn with the same primitives in the same materials.
  std::vector<std::string> Look(const std::string& assetPath) {
    auto tree = Load(assetPath);
    std::vector<std::string> out;
    if (!tree) return out;
    for (engine::MeshRenderer* r : tree->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      engine::Color c = r->GetColor("_MainColor", r->GetColor("_Color"));
      char colour[64];
      std::snprintf(colour, sizeof colour, "%.2f,%.2f,%.2f,%.2f", c.r, c.g, c.b, c.a);
      out.push_back(r->mesh + "|" + r->material + "|" + colour);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  bool Draws(const std::string& assetPath) {
    auto tree = Load(assetPath);
    return tree && (!tree->GetComponentsInChildren<engine::MeshRenderer>(true).empty() ||
                    !tree->GetComponentsInChildren<engine::ParticleSystem>(true).empty() ||
                    !tree->GetComponentsInChildren<engine::Graphic>(true).empty());
  }
};

// The templates that start-up and the row tables name, by asset path.
std::set<std::string> NamedTemplates() {
  std::set<std::string> paths;
  for (const std::string& n : ProcedurePreload::Preloads()) paths.insert(AssetUtility::GetPreLoadAsset(n));
  for (const std::string& n : Column("ItemBase", 3)) paths.insert(AssetUtility::GetItemAsset(n));
  for (const std::string& n : Column("CharacterPrefab", 3)) paths.insert(AssetUtility::GetPlayerAsset(n));
  for (const std::string& n : ColumnNamed("Cloth", "Prefab")) paths.insert(AssetUtility::GetPlayerAsset(n));
  for (const char* col : {"BuildPrefabs", "ChairPrefabs"})
    for (const std::string& n : ColumnNamed("BuildUpgradeBase", col)) paths.insert(AssetUtility::GetPrefabAsset(n));
  // The building templates the scenes are made of.
  for (const auto& f : fs::directory_iterator(kContent / "Assets/GameAssets/Scenes/Prefabs"))
    if (f.path().extension() == ".json") paths.insert(AssetUtility::GetSceneObjectAsset(f.path().stem().string()));
  return paths;
}

TEST_F(Looks, EveryTemplateTheTablesScenesAndCodeNameDrawsSomething) {
  std::set<std::string> paths = NamedTemplates();
  ASSERT_GT(paths.size(), 60u) << "the table and start-up lists were not read";
  for (const std::string& p : paths) EXPECT_TRUE(Draws(p)) << p << " has no renderer anywhere under it";
}

// Rows of one building (same kitchen id) in table order are its levels.
TEST_F(Looks, EachBuildingLevelDrawsDifferentlyAndWithMoreThanTheLevelBelow) {
  std::vector<std::string> kitchens = ColumnNamed("BuildUpgradeBase", "CookingID");
  std::vector<std::string> models = ColumnNamed("BuildUpgradeBase", "BuildPrefabs");
  ASSERT_EQ(kitchens.size(), models.size());
  std::map<std::string, std::vector<std::string>> levels;
  for (size_t i = 0; i < kitchens.size(); ++i) levels[kitchens[i]].push_back(models[i]);
  int compared = 0;
  for (const auto& [kitchen, names] : levels)
    for (size_t i = 1; i < names.size(); ++i) {
      if (names[i] == names[i - 1]) continue;
      std::vector<std::string> below = Look(AssetUtility::GetPrefabAsset(names[i - 1]));
      std::vector<std::string> above = Look(AssetUtility::GetPrefabAsset(names[i]));
      EXPECT_NE(above, below) << names[i] << " draws like " << names[i - 1];
      EXPECT_GT(above.size(), below.size()) << names[i] << " is no grander than " << names[i - 1];
      ++compared;
    }
  EXPECT_GE(compared, 4) << "the grill, drink stand, factory and seafood kitchen have levels";
}

void ExpectAllDistinct(Looks& t, const std::string& what, const std::vector<std::string>& paths) {
  std::map<std::vector<std::string>, std::string> seen;
  for (const std::string& p : std::set<std::string>(paths.begin(), paths.end())) {
    std::vector<std::string> look = t.Look(p);
    auto [it, fresh] = seen.emplace(look, p);
    EXPECT_TRUE(fresh) << what << ": " << p << " draws like " << it->second;
  }
}

TEST_F(Looks, NoTwoKindsDrawAlike) {
  std::vector<std::string> items, characters, buildings, chairs;
  for (const std::string& n : Column("ItemBase", 3)) items.push_back(AssetUtility::GetItemAsset(n));
  for (const std::string& n : Column("CharacterPrefab", 3)) characters.push_back(AssetUtility::GetPlayerAsset(n));
  for (const std::string& n : ColumnNamed("BuildUpgradeBase", "BuildPrefabs")) buildings.push_back(AssetUtility::GetPrefabAsset(n));
  for (const std::string& n : ColumnNamed("BuildUpgradeBase", "ChairPrefabs")) chairs.push_back(AssetUtility::GetPrefabAsset(n));
  ASSERT_FALSE(items.empty() || characters.empty() || buildings.empty() || chairs.empty());
  ExpectAllDistinct(*this, "items", items);
  ExpectAllDistinct(*this, "characters", characters);
  ExpectAllDistinct(*this, "buildings", buildings);
  ExpectAllDistinct(*this, "chairs", chairs);
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text ids the code asks for: named constants of tips, words and texts, and the literal ids
// some forms count from.
std::set<int> CodeWordIds() {
  std::set<int> ids;
  const std::regex constant(R"(constexpr int k\w*(?:Tip|Words|Text)\w* = (\d+);)");
  const std::regex tab(R"(IllustratedHandbookType::\w+, (\d+)\})");
  const std::regex literal(R"(GetLang\((\d+)(?: \+ i)?\))");
  for (const auto& f : fs::recursive_directory_iterator(fs::path(LADLE_SOURCE_DIR) / "src/game")) {
    if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
    std::string text = ReadText(f.path());
    for (const std::regex* re : {&constant, &tab, &literal})
      for (std::sregex_iterator m(text.begin(), text.end(), *re), end; m != end; ++m) ids.insert(std::stoi((*m)[1].str()));
  }
  // The fish tips are three texts in a row.
  if (ids.count(80)) ids.insert({81, 82});
  return ids;
}

TEST(ContentWords, EveryTextIdTheCodeAndTheTablesUseHasBothLanguages) {
  std::map<int, std::pair<std::string, std::string>> words;
  std::vector<std::string> wid = Column("Words", 1), zh = Column("Words", 2), en = Column("Words", 3);
  for (size_t i = 0; i < wid.size(); ++i)
    if (!wid[i].empty()) words[std::stoi(wid[i])] = {i < zh.size() ? zh[i] : "", i < en.size() ? en[i] : ""};
  ASSERT_FALSE(words.empty());

  std::map<int, std::string> used;  // id -> where it is used
  for (int id : CodeWordIds()) used[id] = "the code";
  EXPECT_GT(used.size(), 8u) << "the code's text ids were not found";
  struct WordsColumn {
    const char* table;
    const char* header;
  };
  for (WordsColumn c : {WordsColumn{"StageBase", "Words"}, WordsColumn{"UnlockBase", "Words"}, WordsColumn{"Wonder", "Words"},
                        WordsColumn{"archives", "ItemName"}, WordsColumn{"archives", "ItemDescribe"},
                        WordsColumn{"archives", "SpecialIformation"}}) {
    std::vector<std::string> cells = ColumnNamed(c.table, c.header);
    EXPECT_FALSE(cells.empty()) << c.table << "." << c.header;
    for (const std::string& cell : cells) {
      int id = std::atoi(cell.c_str());
      if (id > 0) used[id] = std::string(c.table) + "." + c.header;
    }
  }
  for (const auto& [id, where] : used) {
    auto it = words.find(id);
    if (it == words.end()) {
      ADD_FAILURE() << "text " << id << " (used by " << where << ") is not in Words";
      continue;
    }
    EXPECT_FALSE(it->second.first.empty()) << "text " << id << " (" << where << ") has no Chinese";
    EXPECT_FALSE(it->second.second.empty()) << "text " << id << " (" << where << ") has no English";
  }
}

}  // namespace
