/*
 * Checks how the colour modifiers tint renderers for night and restore them by day. The expected
 * colours follow one rule: each of red, green and blue is multiplied by two to the power of the
 * intensity, and alpha becomes 1. The tints are overrides on the renderers, so the materials in
 * the shared library must stay as SetUp registered them. Building modifiers cover the renderers
 * below them, while the character mesh modifier works on the renderer of its own object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/material_color_modifier.h"

using namespace game;

namespace {

// The brightening factor for intensity 0.8, about 1.741.
const float k08 = std::pow(2.0f, 0.8f);

// The colour channels get a wider tolerance because some expected values are rounded to three
// digits. Alpha is expected to be exact.
void ExpectColor(engine::Color got, engine::Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-3);
  EXPECT_NEAR(got.g, want.g, 1e-3);
  EXPECT_NEAR(got.b, want.b, 1e-3);
  EXPECT_NEAR(got.a, want.a, 1e-6);
}

struct ColorModifierTest : ::testing::Test {
  engine::Engine engine;
  // CM_Wall has alpha 0.8 so that the forced alpha of 1 shows. Palette and CM_Cloth share a shader
  // and both colour properties, which leaves the material name to tell them apart.
  void SetUp() override {
    auto& lib = engine::MaterialLibrary::Instance();
    lib.Add({"CM_Wall", "Toon", {{{kMainColor, {0.5f, 0.4f, 0.2f, 0.8f}}}, {}, {}}});
    lib.Add({"CM_Glass", "Standard", {{{kMainColor, {0.1f, 0.1f, 0.1f, 1}}}, {}, {}}});
    lib.Add({"Palette", "Toon", {{{kMainColor, {0.2f, 0.3f, 0.4f, 1}}, {kHighlightColor, {0.1f, 0.1f, 0.1f, 1}}}, {}, {}}});
    lib.Add({"CM_Cloth", "Toon", {{{kMainColor, {0.25f, 0.25f, 0.25f, 1}}, {kHighlightColor, {0.5f, 0.5f, 0.5f, 1}}}, {}, {}}});
  }
  engine::MeshRenderer* Renderer(engine::GameObject* parent, const char* name, const char* material) {
    auto* go = engine::GameObject::Create(name, &parent->transform());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->material = material;
    return r;
  }
};

TEST_F(ColorModifierTest, NightScalesTheRememberedColourAndDayRestoresIt) {
  auto* building = engine::GameObject::Create("Kitchen");
  auto* wall = Renderer(building, "Wall", "CM_Wall");
  auto* wall2 = Renderer(building, "Wall2", "CM_Wall");
  auto* glass = Renderer(building, "Glass", "CM_Glass");
  auto* mod = building->AddComponent<MaterialColorModifier>();
  EXPECT_EQ(mod->RendererCount(), 3u);

  mod->ChangeColor();
  // 0.5, 0.4 and 0.2 times 1.741 give 0.871, 0.696 and 0.348.
  ExpectColor(wall->GetColor(kMainColor), {0.871f, 0.696f, 0.348f, 1});
  ExpectColor(wall2->GetColor(kMainColor), {0.871f, 0.696f, 0.348f, 1});  // one remembered colour per material
  EXPECT_EQ(glass->GetColor(kMainColor), engine::Color::White()) << "other shaders are overridden with white";
  EXPECT_EQ(*engine::MaterialLibrary::Instance().Find("CM_Wall")->properties.FindColor(kMainColor),
            (engine::Color{0.5f, 0.4f, 0.2f, 0.8f}))
      << "the shared material never changes";

  mod->Revert();
  // The colour returns to the material's own values, but alpha stays at 1 and does not go back to
  // 0.8.
  ExpectColor(wall->GetColor(kMainColor), {0.5f, 0.4f, 0.2f, 1});
  EXPECT_NEAR(mod->GetColorByIntensity(0.8f, "CM_Wall").r, 0.5f * k08, 1e-5);
  EXPECT_EQ(mod->GetColorByIntensity(0.8f, "Unknown"), engine::Color::White());
}

TEST_F(ColorModifierTest, BuildingIntensitiesAndVanishedRenderers) {
  auto* building = engine::GameObject::Create("Stall");
  auto* wall = Renderer(building, "Wall", "CM_Wall");
  auto* gone = Renderer(building, "Sign", "CM_Wall");
  auto* hidden = Renderer(building, "Hidden", "CM_Wall");
  // Switched off before the modifier is added, so it is not among the renderers taken.
  hidden->gameObject().SetActive(false);
  auto* mod = building->AddComponent<MaterialColorModifier>();
  // Intensities 1 and -1 mean factors of 2 and 0.5. The wall's 0.5, 0.4, 0.2 becomes 1.0, 0.8, 0.4
  // at night and 0.25, 0.2, 0.1 after Revert.
  mod->TargetIntensity = 1;
  mod->SrcIntensity = -1;
  EXPECT_EQ(mod->RendererCount(), 2u) << "only active renderers are taken";
  // Removes a renderer the modifier has already counted, so ChangeColor and Revert must cope with
  // one that no longer exists.
  engine.DestroyImmediate(&gone->gameObject());
  mod->ChangeColor();
  ExpectColor(wall->GetColor(kMainColor), {1.0f, 0.8f, 0.4f, 1});
  mod->Revert();
  ExpectColor(wall->GetColor(kMainColor), {0.25f, 0.2f, 0.1f, 1});
  EXPECT_FALSE(hidden->HasOverride(kMainColor));
}

TEST_F(ColorModifierTest, CharacterMeshPaletteTintsBothColours) {
  struct Case {
    const char* material;
    bool palette;
    engine::Color main;
    engine::Color high;
  };
  for (Case c : {Case{"Palette", true, {0.2f, 0.3f, 0.4f, 1}, {0.1f, 0.1f, 0.1f, 1}},
                 Case{"CM_Cloth", false, {0.25f, 0.25f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 1}}}) {
    SCOPED_TRACE(c.material);
    auto* mesh = engine::GameObject::Create("Mesh");
    auto* r = mesh->AddComponent<engine::MeshRenderer>();
    r->material = c.material;
    auto* mod = mesh->AddComponent<SkinMeshMaterialColorModifier>();
    EXPECT_EQ(mod->IsPaletteMat, c.palette);
    mod->ChangeColor();
    ExpectColor(r->GetColor(kMainColor), ScaleByIntensity(c.main, 0.8f));
    // CM_Cloth has a highlight colour too, so a missing override here comes from the palette check
    // and not from a missing property.
    EXPECT_EQ(r->HasOverride(kHighlightColor), c.palette) << "only a palette's highlight is brightened";
    if (c.palette) ExpectColor(r->GetColor(kHighlightColor), ScaleByIntensity(c.high, 0.8f));
    mod->Revert();
    ExpectColor(r->GetColor(kMainColor), c.main);
  }
}

TEST_F(ColorModifierTest, CharacterMeshWithoutRendererDoesNothing) {
  auto* mesh = engine::GameObject::Create("Mesh");
  auto* mod = mesh->AddComponent<SkinMeshMaterialColorModifier>();
  mod->ChangeColor();
  mod->Revert();
  EXPECT_FALSE(mod->IsPaletteMat);
  // Intensity 1 doubles each channel, and alpha 0.3 becomes 1. Doubling these values is exact in
  // floating point, so plain equality works.
  EXPECT_EQ(SkinMeshMaterialColorModifier::GetColorByIntensity(1, {0.5f, 0.25f, 0.125f, 0.3f}),
            (engine::Color{1, 0.5f, 0.25f, 1}));
}

}  // namespace
