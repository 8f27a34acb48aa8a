/*
 * Checks that customers get skin textures from the skin table, loaded through the resource
 * service, and that the shipped table names only files that exist. A test spawns a customer, gives
 * its model a mesh, asks for a random texture and ticks until the load lands; the mesh's texture
 * override then shows the result. Models are pooled and come back with their mesh, so overrides
 * from an earlier customer have to be cleared before they can mean anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "framework/resource/resource_component.h"
#include "game/characters/character_tables.h"
#include "game/data/field_values.h"
#include "game/frame/game_entry.h"
#include "game/frame/load_image_tool.h"
#include "npc_test_support.h"

namespace game::testing {
namespace {

const std::string kTextures = "Assets/GameAssets/Textures/Character/";

// Customers loading their skin textures through the resource service from the shipped content.
class NpcSkinTexture : public NpcStreet {
 protected:
  void SetUp() override {
    NpcStreet::SetUp();
    resourceRoot = engine::GameObject::Create("Resources");
    resources = resourceRoot->AddComponent<fw::ResourceComponent>();
    // Registered before GameEntry collects the built-in components, so the lookup can find this
    // service.
    fw::Framework::Register(resources);
    GameEntry::InitBuiltinComponents();
    resources->InitResources([] {});
    // Two rows share one look on purpose: only the first may supply textures, so Other_X must
    // never turn up.
    tables.Load<TBSkinSheet>({"1\tGuest_Man\tGuest_Man_A|Guest_Man_B|Guest_Man_C", "2\tGuest_Man\tOther_X"});
    // Works on a copy of the current tables and replaces only the skin sheet, which keeps the
    // others from the base fixture.
    CharacterTables t = CharacterData();
    t.skinSheet = tables.Service().GetDataTable<TBSkinSheet>();
    SetCharacterTables(t);
    Tick(0.05);
  }
  void TearDown() override {
    // Taken out of the framework while the component still exists, before the base fixture tears
    // down.
    fw::Framework::Unregister(resources);
    NpcStreet::TearDown();
  }
  // The model's mesh, as the shipped looks have it (the test looks come without one); a pooled
  // model seen before keeps the mesh it was given, cleared.
  engine::MeshRenderer* AddMesh(Customer& c) {
    if (engine::Transform* old = c.Model()->transform().Find("Mesh")) {
      auto* r = old->gameObject().GetComponent<engine::MeshRenderer>();
      // Without this, a texture from the previous customer could pass for one loaded now.
      r->ClearOverrides();
      return r;
    }
    auto* mesh = engine::GameObject::Create("Mesh", &c.Model()->transform());
    mesh->SetActive(false);  // inactive meshes are found too
    return mesh->AddComponent<engine::MeshRenderer>();
  }

  engine::GameObject* resourceRoot = nullptr;
  fw::ResourceComponent* resources = nullptr;
};

TEST_F(NpcSkinTexture, SkinRowsGiveTheFirstRowsTexturesAndOtherLooksKeepTheirOwn) {
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    Customer* c = Spawn();
    ASSERT_TRUE(c && c->Model());
    engine::MeshRenderer* mesh = AddMesh(*c);
    // Only starts the load; the texture is on the mesh after the tick.
    c->RandomTex();
    Tick(0.05);
    if (c->PrefabName == "Guest_Man") {
      std::string tex = mesh->GetTexture("_MainTex");
      EXPECT_TRUE(tex == kTextures + "Guest_Man_A.png" || tex == kTextures + "Guest_Man_B.png" ||
                  tex == kTextures + "Guest_Man_C.png")
          << "'" << tex << "' comes from the first row and a shipped file";
      seen.insert(tex);
    } else {
      EXPECT_FALSE(mesh->HasOverride("_MainTex")) << c->PrefabName << " has no skin row";
    }
    // The model goes back to its pool and the lists are emptied, so each round starts without
    // earlier customers. The pointer c must not be used after this.
    c->Destroy();
    npcs.clear();
    hall.line.clear();
  }
  // Needs at least two different textures among the Guest_Man customers of the twelve rounds.
  EXPECT_GE(seen.size(), 2u) << "customers of one look are drawn different skins";
}

TEST_F(NpcSkinTexture, ALoadLandingAfterTheCustomerIsGoneLeavesThePooledModelAlone) {
  Customer* c = nullptr;
  // The look varies from spawn to spawn, so customers are discarded until a Guest_Man comes, with
  // at most twenty tries.
  for (int i = 0; i < 20 && (!c || c->PrefabName != "Guest_Man"); ++i) {
    if (c) {
      c->Destroy();
      npcs.clear();
    }
    c = Spawn();
    ASSERT_TRUE(c && c->Model());
  }
  ASSERT_EQ(c->PrefabName, "Guest_Man");
  engine::MeshRenderer* mesh = AddMesh(*c);
  c->RandomTex();
  c->Destroy();  // the model goes back to its pool before the load lands
  // Time for the late load to land. The mesh can still be read because the model is pooled, not
  // destroyed.
  Tick(0.1);
  EXPECT_FALSE(mesh->HasOverride("_MainTex"));
}

TEST(NpcSkinContent, EveryShippedSkinRowNamesShippedTexturesOfAShippedLook) {
  const std::filesystem::path content = std::filesystem::path(LADLE_SOURCE_DIR) / "content";
  std::ifstream in(content / "Assets/GameAssets/Configs/Tables/SkinSheet.txt");
  ASSERT_TRUE(in);
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    // Splits at tabs and keeps empty cells. The test is <=, so a line ending in a tab still yields
    // its last empty cell: "a" plus a tab gives "a" and "".
    for (size_t at = 0, tab; at <= line.size(); at = tab + 1) {
      tab = line.find('\t', at);
      if (tab == std::string::npos) tab = line.size();
      cells.push_back(line.substr(at, tab - at));
    }
    ASSERT_EQ(cells.size(), 4u) << line;
    ++rows;
    // The third cell names the look's prefab, the fourth its textures.
    EXPECT_TRUE(std::filesystem::exists(content / ("Assets/GameAssets/Prefabs/Characters/" + cells[2] + ".json")))
        << cells[2];
    for (std::string_view tex : SplitListSkipEmpty(cells[3]))
      EXPECT_TRUE(std::filesystem::exists(content / (kTextures + std::string(tex) + ".png"))) << tex;
  }
  // Keeps a table holding nothing but comments from passing unchecked.
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace game::testing
