/*
 * Checks how a MeshRenderer finds its colours, floats and textures: its own override first, then
 * the material it names in MaterialLibrary, then a fallback. The library is one instance shared by
 * the tests, so the fixture empties it before and after each test and adds a "Brick" material to
 * start from. Further tests cover mesh names, loading material files from a fixture folder with
 * their error texts, and replacing a material that is already loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// The loading test counts the valid materials in this folder, so adding one here changes its
// expected 2.
const std::string kFixtures = std::string(LADLE_SOURCE_DIR) + "/tests/fixtures/materials";

struct MaterialTest : ::testing::Test {
  void SetUp() override {
    RegisterEngineComponents();
    // Clearing here as well as in TearDown guards against materials left by code outside this
    // fixture.
    MaterialLibrary::Instance().Clear();
    Material brick{"Brick", "Standard", {}};
    brick.properties.colors["_MainColor"] = {0.8f, 0.2f, 0.1f, 1};
    brick.properties.floats["_Glossiness"] = 0.1f;
    brick.properties.textures["_MainTex"] = "brick";
    MaterialLibrary::Instance().Add(brick);
  }
  void TearDown() override { MaterialLibrary::Instance().Clear(); }
  MeshRenderer* MakeRenderer(const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    // The renderer refers to its material by name; the tests rely on that name being looked up
    // when a property is read.
    r->material = "Brick";
    return r;
  }
  Engine engine;
};

TEST_F(MaterialTest, OverridesStayOnTheirRenderer) {
  MeshRenderer* a = MakeRenderer("A");
  MeshRenderer* b = MakeRenderer("B");
  a->SetColor("_MainColor", {0, 1, 0, 1});
  a->SetFloat("_Glossiness", 0.9f);
  a->SetTexture("_MainTex", "brick_dirty");
  // Brick has no _HighlightColor: an override may name a property that the material lacks.
  a->SetColor("_HighlightColor", {1, 1, 0, 1});

  EXPECT_EQ(a->GetColor("_MainColor"), Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(a->GetFloat("_Glossiness"), 0.9f);
  EXPECT_EQ(a->GetTexture("_MainTex"), "brick_dirty");
  EXPECT_TRUE(a->HasOverride("_HighlightColor"));

  // Neither the shared material nor another renderer of it sees the change.
  const Material* shared = MaterialLibrary::Instance().Find("Brick");
  // Comparing pointers proves that setting overrides did not give this renderer a material of its
  // own.
  ASSERT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(*shared->properties.FindColor("_MainColor"), Color(0.8f, 0.2f, 0.1f, 1));
  // The Find functions of the properties return a pointer, null when the property is absent, so
  // the lines that dereference one rely on the property being there.
  EXPECT_EQ(shared->properties.FindColor("_HighlightColor"), nullptr);
  EXPECT_EQ(b->GetColor("_MainColor"), Color(0.8f, 0.2f, 0.1f, 1));
  EXPECT_FLOAT_EQ(b->GetFloat("_Glossiness"), 0.1f);
  EXPECT_EQ(b->GetTexture("_MainTex"), "brick");
  EXPECT_FALSE(b->HasOverride("_MainColor"));

  // A copy takes the overrides along; changing it afterwards leaves the original alone.
  GameObject* copy = Instantiate(a->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetColor("_MainColor"), Color(0, 1, 0, 1));
  // The copy starts with green from a; turning it blue must leave a green, so the two cannot share
  // one set of overrides.
  c->SetColor("_MainColor", {0, 0, 1, 1});
  EXPECT_EQ(a->GetColor("_MainColor"), Color(0, 1, 0, 1));

  a->ClearOverrides();
  // With its overrides gone, a reads Brick's values again.
  EXPECT_EQ(a->GetColor("_MainColor"), Color(0.8f, 0.2f, 0.1f, 1));
}

TEST_F(MaterialTest, ChangingTheSharedMaterialReachesEveryRendererWithoutAnOverride) {
  MeshRenderer* a = MakeRenderer("A");
  MeshRenderer* b = MakeRenderer("B");
  b->SetColor("_MainColor", Color::Black());
  // Edits the library's own material. Renderer a sees the change on its next read without being
  // told, while b keeps its black override.
  MaterialLibrary::Instance().FindMutable("Brick")->properties.colors["_MainColor"] = Color::White();
  EXPECT_EQ(a->GetColor("_MainColor"), Color::White());
  EXPECT_EQ(b->GetColor("_MainColor"), Color::Black());
}

TEST_F(MaterialTest, MissingMaterialOrPropertyGivesTheFallback) {
  MeshRenderer* r = MakeRenderer("A");
  // No material of this name is in the library, so each getter has to give a fallback: the
  // caller's if passed, otherwise a default, which is white for colours.
  r->material = "Marble";
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->GetColor("_MainColor"), Color::White());
  EXPECT_EQ(r->GetColor("_MainColor", Color::Clear()), Color::Clear());
  EXPECT_FLOAT_EQ(r->GetFloat("_Cutoff", 0.5f), 0.5f);
  EXPECT_EQ(r->GetTexture("_MainTex"), "");
}

struct MeshCase {
  const char* mesh;
  PrimitiveMesh kind;
};

TEST_F(MaterialTest, MeshNamesMapToPrimitivesOrAFile) {
  MeshRenderer* r = MakeRenderer("A");
  // Matching is case-sensitive: "box" is a primitive, but "Box" counts as a file, as does a name
  // that fits no primitive. One renderer serves all the cases, so meshKind must follow each new
  // mesh name.
  for (MeshCase c : {MeshCase{"box", PrimitiveMesh::Box}, MeshCase{"sphere", PrimitiveMesh::Sphere},
                     MeshCase{"cylinder", PrimitiveMesh::Cylinder}, MeshCase{"capsule", PrimitiveMesh::Capsule},
                     MeshCase{"plane", PrimitiveMesh::Plane}, MeshCase{"cone", PrimitiveMesh::Cone},
                     MeshCase{"torus", PrimitiveMesh::Torus}, MeshCase{"Models/stall.obj", PrimitiveMesh::File},
                     MeshCase{"Box", PrimitiveMesh::File}}) {
    r->mesh = c.mesh;
    EXPECT_EQ(r->meshKind(), c.kind) << c.mesh;
  }
}

TEST_F(MaterialTest, LibraryLoadsAFolderAndReportsBadFiles) {
  std::string error;
  // The result is the number of materials loaded, here Wood and PadHighlight. A bad file is
  // reported in error and left out, and does not stop the others from loading.
  EXPECT_EQ(MaterialLibrary::Instance().LoadFolder(kFixtures, error), 2);
  EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
  // A member the loader does not know is an error that rejects the file, so a misspelt key cannot
  // pass unnoticed.
  EXPECT_NE(error.find("unknown member 'colours'"), std::string::npos) << error;
  EXPECT_EQ(MaterialLibrary::Instance().Find("Broken"), nullptr);

  const Material* wood = MaterialLibrary::Instance().Find("Wood");  // named after its file
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->shader, "Standard");
  EXPECT_EQ(*wood->properties.FindColor("_MainColor"), Color(0.6f, 0.4f, 0.2f, 1));
  EXPECT_FLOAT_EQ(*wood->properties.FindFloat("_Glossiness"), 0.2f);
  EXPECT_EQ(*wood->properties.FindTexture("_MainTex"), "wood");

  const Material* pad = MaterialLibrary::Instance().Find("PadHighlight");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->shader, "Unlit/Color");
  EXPECT_EQ(*pad->properties.FindColor("_MainColor"), Color::White()) << "alpha defaults to 1";
  EXPECT_EQ(*pad->properties.FindColor("_HighlightColor"), Color(1, 0.8f, 0, 0.5f));
}

TEST_F(MaterialTest, LoadErrorsNameTheFile) {
  std::string error;
  EXPECT_EQ(MaterialLibrary::Instance().LoadFolder(kFixtures + "/nowhere", error), 0);
  EXPECT_NE(error.find("nowhere"), std::string::npos);
  // Emptied so that the next check reads only what LoadFile wrote.
  error.clear();
  EXPECT_FALSE(MaterialLibrary::Instance().LoadFile(kFixtures + "/notes.txt", error));
  EXPECT_NE(error.find("notes.txt"), std::string::npos);
}

TEST_F(MaterialTest, ReloadingReplacesInPlace) {
  const Material* before = MaterialLibrary::Instance().Find("Brick");
  Material again{"Brick", "Unlit/Texture", {}};
  MaterialLibrary::Instance().Add(again);
  // Adding under an existing name keeps the same Material object, so pointers got earlier from
  // Find stay valid and show the new contents.
  EXPECT_EQ(MaterialLibrary::Instance().Find("Brick"), before);
  EXPECT_EQ(before->shader, "Unlit/Texture");
  // The contents are replaced as a whole, not merged: again has no colours, so Brick's old
  // _MainColor is gone.
  EXPECT_EQ(before->properties.FindColor("_MainColor"), nullptr);
}

}  // namespace
