/*
 * Checks the shipped content pack against the tables, source text and templates that refer to it.
 * Names come from table columns through Column, from the code's preload list and from regular
 * expressions run over files; AssetUtility or a path prefix turns them into paths, which are then
 * loaded or measured. NamedIconPaths builds the one set of pictures that two tests share, one
 * asking that each is a PNG and the other that no two are equal. The last test walks the HUD form
 * as plain JSON, with no engine involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_columns.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "framework/core/register_framework.h"
#include "game/frame/asset_utility.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/register_frame.h"
#include "game/app/register_game.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

using content_test::Column;
using content_test::kContent;

// The ASSERT returns from this helper alone, so a template that fails to load is reported and the
// caller's loop goes on to the next name. The trace adds the asset path to each failure raised
// here.
void ExpectTemplate(const std::string& assetPath, const std::string& name) {
  SCOPED_TRACE(assetPath);
  std::string error;
  auto tree = engine::SceneLoader::LoadTemplateFile((kContent / assetPath).string(), error);
  ASSERT_TRUE(tree) << error;
  EXPECT_EQ(tree->name(), name) << "a pool is named after its template";
}

// Component types are registered before each test body, ahead of the template and scene loading
// done there.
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
    // A row of this list reads one table column and passes each cell through its path function, so
    // a table with two template columns takes two rows.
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
  // A table that yields no rows adds no checks here, but an empty cell in a row that exists is
  // still tried as a template name.
  for (const Named& n : named)
    for (const std::string& name : Column(n.table, n.column)) ExpectTemplate(n.path(name), name);
}

TEST_F(ContentTest, BootSceneHoldsTheFrameworkAndItsObjects) {
  std::string error;
  int id = engine::SceneLoader::LoadSceneFile(
      engine, (kContent / "Assets/GameAssets/Scenes/Boot.json").string(), true, error);
  // Zero is the loader's failure value, so the test stops here with its error text before the id
  // is used.
  ASSERT_NE(id, 0) << error;
  engine::SceneData* scene = engine.GetScene(id);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->persistent);
  std::vector<std::string> roots;
  for (auto& r : scene->roots) roots.push_back(r->name());
  // The event system turns the screen's presses into the forms' button clicks.
  EXPECT_EQ(roots, (std::vector<std::string>{"GameFramework", "Pool", "EnterGameLoading", "GameSetting", "AdManager",
                                             "EventSystem"}));
  // Index 1 is Pool in the root order expected just above; moving the roots means changing both
  // checks.
  EXPECT_FALSE(scene->roots[1]->activeSelf()) << "idle pooled copies neither draw nor trigger";
}

// Every picture a table row, the code or a form template asks the atlas for, by atlas path.
std::set<std::string> NamedIconPaths() {
  // A set, because the same picture may be named by several rows, forms and source files and needs
  // one check.
  std::set<std::string> paths;
  struct IconColumn {
    const char* table;
    int column;
    const char* prefix;
  };
  // The prefix is joined to the cell as it stands, without adding a slash. A Wonder cell "x"
  // therefore asks for two pictures, Icon/x and Icon/blackx.
  const IconColumn columns[] = {
      {"StageBase", 7, "Icon/"},   {"BuildUpgradeBase", 3, "Icon/"}, {"CharacterUpgradeBase", 3, "Icon/"},
      {"SpecialPlay", 11, "Icon/"}, {"ItemBase", 8, "Icon/"},         {"Wonder", 9, "Icon/"},
      {"Wonder", 9, "Icon/black"}, {"Locus", 13, "Icon/"},            {"Locus", 14, "Icon/"},
      {"Cloth", 3, "UICloth/"},    {"archives", 3, "ArchivesIcon/"},
  };
  for (const IconColumn& c : columns) {
    std::vector<std::string> names = Column(c.table, c.column);
    // An empty list means the table was not read or has no rows, which would otherwise drop its
    // pictures from the tests unnoticed. It must be EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_FALSE(names.empty()) << c.table << " column " << c.column;
    for (const std::string& name : names)
      if (!name.empty()) paths.insert(c.prefix + name);
  }
  // The large wardrobe cards of the two gift skins.
  std::vector<std::string> clothIds = Column("Cloth", 1), clothIcons = Column("Cloth", 3);
  // Ids are compared as text. If row 10002 has icon "x", the set gets UICloth/xBig here as well as
  // the UICloth/x already added from the column list.
  for (size_t i = 0; i < clothIds.size() && i < clothIcons.size(); ++i)
    if (clothIds[i] == "10002" || clothIds[i] == "10003") paths.insert("UICloth/" + clothIcons[i] + "Big");

  // Matches a whole string literal with at least one character after the slash: "Icon/cash" is
  // taken, while a bare "Icon/" that code joins to a name is not.
  const std::regex written(R"re("((?:Icon|UIMain|UIArchives|ArchivesIcon|UICloth|UIWonders)/[A-Za-z0-9_]+)")re");
  // Counts matches, not distinct paths; it exists to show that the source scan found something.
  size_t fromCode = 0;
  for (const auto& file : fs::recursive_directory_iterator(fs::path(LADLE_SOURCE_DIR) / "src")) {
    if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
    std::ifstream in(file.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), written), end; m != end; ++m, ++fromCode)
      paths.insert((*m)[1].str());
  }
  EXPECT_GT(fromCode, 0u) << "the code's own art paths were not found";
  // And the sprites the form and object templates name, by asset path or by atlas path alone.
  const std::regex sprite(R"re("Assets/GameAssets/UI/UIAtlas/([A-Za-z0-9_/]+)\.png")re");
  // The pattern expects exactly one space after the colon, so it depends on how the template files
  // are laid out.
  const std::regex shortSprite(R"re("sprite": "((?:Icon|UIMain)/[A-Za-z0-9_]+)")re");
  std::vector<fs::path> templates;
  // Form files are taken from this one folder without descending, while the prefab folders below
  // are searched at all depths.
  for (const auto& file : fs::directory_iterator(kContent / "Assets/GameAssets/UI/UIForms")) templates.push_back(file.path());
  for (const auto& file : fs::recursive_directory_iterator(kContent / "Assets/GameAssets/Prefabs"))
    if (file.path().extension() == ".json") templates.push_back(file.path());
  for (const fs::path& file : templates) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::regex* re : {&sprite, &shortSprite})
      for (std::sregex_iterator m(text.begin(), text.end(), *re), end; m != end; ++m) paths.insert((*m)[1].str());
  }
  return paths;
}

// Gives empty bytes when the file cannot be opened; both picture tests rely on that instead of
// checking the stream. Binary mode keeps the bytes exact for the size reading and the comparison.
std::string ReadAtlas(const std::string& path) {
  std::ifstream in(kContent / AssetUtility::GetUIAtlas(path), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A missing picture is an error logged in the middle of play.
TEST(ContentArt, EveryIconTheTablesTheCodeAndTheFormsNameIsShipped) {
  std::set<std::string> paths = NamedIconPaths();
  // Spot checks on the gathering itself: if a source of names stopped matching, the loop below
  // would pass with fewer pictures checked.
  EXPECT_TRUE(paths.count("UIMain/joystick_knob")) << "the stick's knob";
  EXPECT_TRUE(paths.count("Icon/pelm_unlock")) << "the pads' bubble icon";
  EXPECT_TRUE(paths.count("Icon/cash")) << "the HUD's cash";
  for (const std::string& path : paths) {
    engine::Vec2 size = PngSize(ReadAtlas(path));
    EXPECT_TRUE(size.x > 0 && size.y > 0) << AssetUtility::GetUIAtlas(path) << " is missing or not a PNG";
  }
}

// Icons say what they are: no two named icons are the same picture.
TEST(ContentArt, NoTwoIconsAreTheSamePicture) {
  // Maps file contents to the first path that had them. Equality is by bytes, so the same image
  // encoded in two ways counts as two pictures.
  std::map<std::string, std::string> byPicture;
  for (const std::string& path : NamedIconPaths()) {
    std::string bytes = ReadAtlas(path);
    if (bytes.empty()) continue;  // reported by the test above
    // emplace leaves an existing entry alone, so on a duplicate the iterator still points at the
    // earlier path and the message can name both.
    auto [it, fresh] = byPicture.emplace(bytes, path);
    EXPECT_TRUE(fresh) << path << " is the same picture as " << it->second;
  }
}

// The HUD's buttons show a picture and a word.
TEST(ContentArt, EveryHudButtonCarriesItsIconAndItsWord) {
  std::ifstream in(kContent / "Assets/GameAssets/UI/UIForms/MainUI.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value, which the
  // is_object check below turns into a plain failure.
  nlohmann::json form = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(form.is_object());
  int buttons = 0;
  // A std::function rather than auto, because the lambda calls itself through this name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    bool button = false;
    for (const auto& c : node.value("components", nlohmann::json::array())) button = button || c.value("type", "") == "GMButton";
    if (button) {
      ++buttons;
      // Filled from direct children alone: an Image on a child called Icon and a Text on one
      // called Label. Deeper ones are not seen, and either string stays empty if its child is
      // absent.
      std::string sprite, word;
      for (const auto& child : node.value("children", nlohmann::json::array()))
        for (const auto& c : child.value("components", nlohmann::json::array())) {
          if (child.value("name", "") == "Icon" && c.value("type", "") == "Image") sprite = c.value("sprite", "");
          if (child.value("name", "") == "Label" && c.value("type", "") == "Text") word = c.value("text", "");
        }
      const std::string name = node.value("name", "?");
      EXPECT_FALSE(word.empty()) << name << " has no word";
      // The sprite is joined straight to the content root, so here it must be a full path from
      // that root with its extension.
      std::ifstream png(kContent / sprite, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
      EXPECT_GT(PngSize(bytes).x, 0) << name << "'s icon '" << sprite << "' is not shipped";
    }
    // Goes on below a button too, so buttons nested in other nodes are counted.
    for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
  };
  walk(form);
  // Keeps the test from passing when the walk finds no buttons and so checks nothing.
  EXPECT_GE(buttons, 5);
}

}  // namespace
