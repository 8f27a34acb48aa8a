/*
 * Checks what the desktop gathers from the scene before drawing a frame: surface colours, opaque
 * and see-through renderers, the light, the shadow map's view and the particles. The fixture
 * supplies a main camera and one shared material; each test adds its objects, then asks for a
 * single renderer's colour or for a whole WorldFrame. See-through surfaces and particles are
 * expected far to near, so the tests create the near ones first and the order cannot come out
 * right by accident.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/world_scene.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/transform.h"

using namespace engine;

namespace {

// The engine is a member, so it exists before SetUp creates objects and outlives TearDown. The
// material library is a single shared instance, which is why it is cleared after each test.
struct WorldSceneTest : ::testing::Test {
  void SetUp() override {
    GameObject* cam = GameObject::Create("Cam");
    // The tag is what makes this the main camera; the last test shows that an untagged one is not
    // used.
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Material wood;
    wood.name = "DeskTestWood";
    wood.properties.colors["_MainColor"] = {0.5f, 0.3f, 0.1f, 1};
    MaterialLibrary::Instance().Add(wood);
  }
  void TearDown() override { MaterialLibrary::Instance().Clear(); }

  // Puts a renderer at a world position. With the default empty material name, a test sets the
  // colour it needs on the renderer itself.
  MeshRenderer* Renderer(const char* name, Vec3 pos, const char* material = "") {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->material = material;
    return r;
  }
  Engine eng;
};

TEST_F(WorldSceneTest, ColourComesFromTheOverrideThenTheSharedMaterialThenGrey) {
  MeshRenderer* shared = Renderer("Shared", {0, 0, 5}, "DeskTestWood");
  MeshRenderer* tinted = Renderer("Tinted", {0, 0, 6}, "DeskTestWood");
  tinted->SetColor("_MainColor", {1, 0, 0, 1});
  // No material of this name is in the library, so the colour falls back to 0.8 grey.
  MeshRenderer* plain = Renderer("Plain", {0, 0, 7}, "NoSuchMaterial");
  EXPECT_EQ(desktop::RendererColor(*shared), (Color{0.5f, 0.3f, 0.1f, 1}));
  EXPECT_EQ(desktop::RendererColor(*tinted), (Color{1, 0, 0, 1}));
  EXPECT_EQ(desktop::RendererColor(*plain), (Color{0.8f, 0.8f, 0.8f, 1}));
  // Looked up after the tinted renderer got its red, so a write through to the shared material
  // would show here.
  EXPECT_EQ(MaterialLibrary::Instance().Find("DeskTestWood")->properties.colors.at("_MainColor"),
            (Color{0.5f, 0.3f, 0.1f, 1}))
      << "an override never reaches the shared material";
}

// Guests dressed from different skin rows wear visibly different clothes; the same skin looks the same.
TEST_F(WorldSceneTest, ASkinPictureTintsTheClothesByItsName) {
  MeshRenderer* a = Renderer("A", {0, 0, 5});
  MeshRenderer* b = Renderer("B", {0, 0, 6});
  MeshRenderer* a2 = Renderer("A2", {0, 0, 7});
  // All three start from the same colour, so a difference between them can only come from the
  // picture's name.
  for (MeshRenderer* r : {a, b, a2}) r->SetColor("_MainColor", {0.35f, 0.55f, 0.85f, 1});
  a->SetTexture("_MainTex", "Assets/GameAssets/Textures/Character/Guest_Man_A.png");
  b->SetTexture("_MainTex", "Assets/GameAssets/Textures/Character/Guest_Man_B.png");
  a2->SetTexture("_MainTex", "Assets/GameAssets/Textures/Character/Guest_Man_A.png");
  const Color ca = desktop::RendererColor(*a), cb = desktop::RendererColor(*b);
  EXPECT_EQ(ca, desktop::RendererColor(*a2));
  // The differences of the three channels are added up, so the clothes may differ in one channel
  // or a little in each.
  EXPECT_GT(std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b), 0.1f);
  EXPECT_NE(ca, (Color{0.35f, 0.55f, 0.85f, 1}));
}

TEST_F(WorldSceneTest, GathersOnlyLiveRenderersAndSortsSeeThroughOnesFarToNear) {
  Renderer("Shown", {0, 0, 5});
  Renderer("Hidden", {0, 0, 5})->gameObject().SetActive(false);
  Renderer("Off", {0, 0, 5})->SetEnabled(false);
  // An alpha of 0.5 moves a renderer from the opaque list to the see-through one.
  Renderer("NearGlass", {0, 0, 3})->SetColor("_MainColor", {1, 1, 1, 0.5f});
  Renderer("FarGlass", {0, 0, 9})->SetColor("_MainColor", {1, 1, 1, 0.5f});
  desktop::WorldFrame f = desktop::GatherWorld(eng, 16.0f / 9.0f);
  ASSERT_NE(f.camera, nullptr);
  EXPECT_EQ(f.opaque.size(), 1u);
  ASSERT_EQ(f.transparent.size(), 2u);
  // The camera keeps its starting position and rotation, so view depth equals the object's z.
  EXPECT_FLOAT_EQ(f.transparent[0].viewDepth, 9);
  EXPECT_FLOAT_EQ(f.transparent[1].viewDepth, 3);
}

TEST_F(WorldSceneTest, LitByTheFirstLiveDirectionalLight) {
  auto add = [](const char* name, LightType type, Vec3 euler, Color c) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetRotation(Quat::Euler(euler));
    auto* l = g->AddComponent<Light>();
    l->lightType = type;
    l->color = c;
    return l;
  };
  // Each light before Sun fails one condition: Lamp is not directional, Off is disabled. Moon
  // passes both but comes later, so Sun must win.
  add("Lamp", LightType::Point, {0, 0, 0}, {0, 0, 1, 1});
  add("Off", LightType::Directional, {0, 0, 0}, {0, 1, 0, 1})->SetEnabled(false);
  // A 90 degree turn about x points the forward axis straight down.
  add("Sun", LightType::Directional, {90, 0, 0}, {1, 0.5f, 0, 1});
  add("Moon", LightType::Directional, {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
  desktop::WorldFrame f = desktop::GatherWorld(eng, 1);
  EXPECT_EQ(f.light.color, (Color{1, 0.5f, 0, 1}));
  // Pointing straight down, so the light is straight up.
  EXPECT_TRUE(NearlyEqual(f.light.towardLight, {0, 1, 0}, 1e-4f));
}

// The shadow map looks at the ground the camera looks at, from the sun's side: that spot is the
// middle of the light's view, and what stands up toward the sun is nearer to it.
TEST_F(WorldSceneTest, TheShadowMapCentresOnTheGroundTheCameraSees) {
  // From height 10, looking 45 degrees down, the view ray goes 10 forward for its 10 down: from z
  // -10 it meets the ground at (2, 0, 0).
  engine::Camera::main()->transform().SetPosition({2, 10, -10});
  engine::Camera::main()->transform().SetRotation(Quat::Euler({45, 0, 0}));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quat::Euler({50, -30, 0}));
  sun->AddComponent<Light>()->lightType = LightType::Directional;
  desktop::WorldFrame f = desktop::GatherWorld(eng, 16.0f / 9.0f);
  Vec3 seen = f.lightViewProjection.TransformPoint({2, 0, 0});  // where the camera's view meets the ground
  // Zero in x and y is the middle of the light's view; the depth must stay between -1 and 1 to be
  // inside it.
  EXPECT_NEAR(seen.x, 0, 1e-3f);
  EXPECT_NEAR(seen.y, 0, 1e-3f);
  EXPECT_GT(seen.z, -1);
  EXPECT_LT(seen.z, 1);
  // Three units from the ground spot toward the sun; a smaller z means nearer to the light.
  Vec3 raised = f.lightViewProjection.TransformPoint(Vec3{2, 0, 0} + f.light.towardLight * 3.0f);
  EXPECT_LT(raised.z, seen.z);
  // Nine tenths of the reach to one side must still fall inside the map's width.
  Vec3 edge = f.lightViewProjection.TransformPoint({2 + desktop::kShadowReach * 0.9f, 0, 0});
  EXPECT_LT(std::fabs(edge.x), 1.0f) << "the street around it fits in the map";
}

TEST_F(WorldSceneTest, ParticlesFadeWithTheirRemainingLife) {
  auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  // Keeps the system from starting by itself, so the two particles set below are the ones
  // gathered.
  ps->playOnAwake = false;
  // The last two numbers are the life left and the whole life: fresh has 2 of 2, old 0.5 of 2, a
  // quarter.
  Particle fresh{{0, 0, 4}, {}, 2, 2}, old{{0, 0, 8}, {}, 0.5f, 2};
  ps->SetParticles(std::vector<Particle>{fresh, old});
  desktop::WorldFrame f = desktop::GatherWorld(eng, 1);
  ASSERT_EQ(f.particles.size(), 2u);
  EXPECT_FLOAT_EQ(f.particles[0].position.z, 8) << "far first";
  // Index 0 is the old particle, farther away at z 8, so it must be the fainter one.
  EXPECT_LT(f.particles[0].color.a, f.particles[1].color.a);
}

// Stands outside the fixture, whose SetUp would create a tagged camera.
TEST(WorldSceneNoCameraTest, GathersNothingWithoutAMainCamera) {
  Engine eng;
  // A live renderer that would be gathered if there were a main camera, so the empty list below
  // means something.
  GameObject::Create("Box")->AddComponent<MeshRenderer>();
  GameObject::Create("Untagged camera")->AddComponent<Camera>();
  desktop::WorldFrame f = desktop::GatherWorld(eng, 1);
  EXPECT_EQ(f.camera, nullptr);
  EXPECT_TRUE(f.opaque.empty());
}

}  // namespace
