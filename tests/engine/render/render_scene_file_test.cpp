/*
 * Loads render components from JSON, checks their fields, saves them and loads them again. A
 * LoadCase row passes through Build to its check function, then through SaveTemplate and a second
 * BuildTemplate to the same check. A BadCase row uses the same Build but must end with a null root
 * and an error text. The last test puts two copies of one template into an engine and advances
 * frames to see that playback state is not shared. Component registration comes before the first
 * Build in all of these paths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/registry.h"
#include "engine/render/animation.h"
#include "engine/render/animator.h"
#include "engine/render/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// One row of the round-trip table. `type` only supplies the test's name suffix, so it must be
// unique in the table and hold characters that GoogleTest accepts in names. `check` runs twice, on
// the first object and on the one rebuilt from saved JSON, so it must not rely on state left by
// the first run.
struct LoadCase {
  const char* type;
  const char* component;  // the component's JSON object
  std::function<void(const GameObject&)> check;
};

// Pastes the text between the brackets of the "components" array, so the argument may also be
// several objects joined by commas, as the instantiation test passes. The name "thing.json" is the
// label that load errors carry, and the bad-value test searches for it.
std::unique_ptr<GameObject> Build(const std::string& component, std::string& error) {
  std::string text = R"({"name": "Thing", "components": [)" + component + "]}";
  return SceneLoader::BuildTemplate(Json::parse(text), "thing.json", error);
}

// Throws when the component is absent, because a GoogleTest ASSERT can only be used in a function
// returning void. ASSERT_NO_THROW around the check turns the exception into a test failure before
// a null pointer is dereferenced.
template <class T>
const T& Get(const GameObject& g) {
  const T* c = g.GetComponent<T>();
  if (!c) throw std::runtime_error("component missing");
  return *c;
}

class RenderLoad : public ::testing::TestWithParam<LoadCase> {
 protected:
  // Runs before each row, so in a single process the registration is repeated and has to tolerate
  // that.
  void SetUp() override { RegisterEngineComponents(); }
};

TEST_P(RenderLoad, LoadsFieldsAndSavesThemBack) {
  const auto& c = GetParam();
  std::string error;
  auto root = Build(c.component, error);
  ASSERT_TRUE(root) << error;
  // An ASSERT that fails inside the check leaves only the lambda. The test is marked as failed but
  // still goes on to the save step.
  ASSERT_NO_THROW(c.check(*root));

  // What is saved loads back the same.
  Json saved = SceneLoader::SaveTemplate(*root);
  auto again = SceneLoader::BuildTemplate(saved, "again.json", error);
  ASSERT_TRUE(again) << error << "\n" << saved.dump();
  ASSERT_NO_THROW(c.check(*again));
  // Comparing whole JSON values also covers members that the check does not read. It cannot
  // replace the second check: a field that saving dropped would be missing from both sides and
  // still compare equal.
  EXPECT_EQ(SceneLoader::SaveTemplate(*again), saved);
}

// The lambda at the end turns a row into a readable test name, for example
// Types/RenderLoad.LoadsFieldsAndSavesThemBack/Camera.
INSTANTIATE_TEST_SUITE_P(
    Types, RenderLoad,
    ::testing::Values(
        LoadCase{"MeshRenderer",
                 R"({"type": "MeshRenderer", "mesh": "cylinder", "material": "Wood", "enabled": false,
                     "overrides": {"colors": {"_HighlightColor": [1, 0, 0, 0.5]}, "floats": {"_Cutoff": 0.3},
                                   "textures": {"_MainTex": "stall"}}})",
                 [](const GameObject& g) {
                   auto& r = Get<MeshRenderer>(g);
                   // The JSON names the mesh with a lower-case word, while the component reports
                   // it as an enum value.
                   EXPECT_EQ(r.meshKind(), PrimitiveMesh::Cylinder);
                   EXPECT_EQ(r.material, "Wood");
                   EXPECT_FALSE(r.enabled());
                   EXPECT_EQ(r.GetColor("_HighlightColor"), Color(1, 0, 0, 0.5f));
                   EXPECT_FLOAT_EQ(r.GetFloat("_Cutoff"), 0.3f);
                   EXPECT_EQ(r.GetTexture("_MainTex"), "stall");
                 }},
        LoadCase{"Camera",
                 R"({"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200,
                     "orthographic": true, "orthographicSize": 7.5})",
                 [](const GameObject& g) {
                   auto& c = Get<Camera>(g);
                   EXPECT_FLOAT_EQ(c.fieldOfView, 40);
                   EXPECT_FLOAT_EQ(c.nearClipPlane, 0.5f);
                   EXPECT_FLOAT_EQ(c.farClipPlane, 200);
                   EXPECT_TRUE(c.orthographic);
                   EXPECT_FLOAT_EQ(c.orthographicSize, 7.5f);
                 }},
        LoadCase{"Light", R"({"type": "Light", "lightType": 2, "color": [1, 0.9, 0.8], "intensity": 1.5})",
                 [](const GameObject& g) {
                   auto& l = Get<Light>(g);
                   // The light type is stored as a number, and 2 must load as Point. The word
                   // "Point" is refused, as a row of the error table shows.
                   EXPECT_EQ(l.lightType, LightType::Point);
                   // The JSON gives three colour components, so the fourth, alpha, must be filled
                   // in as 1.
                   EXPECT_EQ(l.color, Color(1, 0.9f, 0.8f, 1));
                   EXPECT_FLOAT_EQ(l.intensity, 1.5f);
                 }},
        LoadCase{"Animator",
                 R"({"type": "Animator", "speed": 0.5,
                     "states": [{"name": "biaoshi_Small", "length": 0.5, "loop": true},
                                {"name": "biaoshi_Grow", "length": 0.25}]})",
                 [](const GameObject& g) {
                   auto& a = Get<Animator>(g);
                   EXPECT_FLOAT_EQ(a.speed, 0.5f);
                   // Stops here on a wrong count, since the next lines index the list.
                   ASSERT_EQ(a.states.size(), 2u);
                   EXPECT_EQ(a.states[0], (AnimClip{"biaoshi_Small", 0.5f, true}));
                   // The second state leaves out "loop", which must then read as false.
                   EXPECT_EQ(a.states[1], (AnimClip{"biaoshi_Grow", 0.25f, false}));
                 }},
        LoadCase{"Animation",
                 R"({"type": "Animation", "clip": "Open", "playAutomatically": false,
                     "clips": [{"name": "Open", "length": 1.2}]})",
                 [](const GameObject& g) {
                   auto& a = Get<Animation>(g);
                   EXPECT_EQ(a.clip, "Open");
                   EXPECT_FALSE(a.playAutomatically);
                   ASSERT_EQ(a.clips.size(), 1u);
                   EXPECT_FLOAT_EQ(a.clips[0].length, 1.2f);
                 }},
        LoadCase{"ParticleSystem",
                 R"({"type": "ParticleSystem", "duration": 1, "looping": false, "playOnAwake": false,
                     "startLifetime": 2, "startSpeed": 3, "maxParticles": 30, "rateOverTime": 40,
                     "emissionRateMultiplier": 0.5})",
                 [](const GameObject& g) {
                   auto& p = Get<ParticleSystem>(g);
                   EXPECT_FLOAT_EQ(p.duration, 1);
                   EXPECT_FALSE(p.looping);
                   EXPECT_FALSE(p.playOnAwake);
                   EXPECT_FLOAT_EQ(p.startLifetime, 2);
                   EXPECT_FLOAT_EQ(p.startSpeed, 3);
                   EXPECT_EQ(p.maxParticles, 30);
                   EXPECT_FLOAT_EQ(p.rateOverTime, 40);
                   EXPECT_FLOAT_EQ(p.emissionRateMultiplier, 0.5f);
                 }},
        LoadCase{"AudioSource",
                 R"({"type": "AudioSource", "clip": "cut_thief", "volume": 0.4, "loop": true, "playOnAwake": true})",
                 [](const GameObject& g) {
                   auto& a = Get<AudioSource>(g);
                   EXPECT_EQ(a.clip, "cut_thief");
                   EXPECT_FLOAT_EQ(a.volume, 0.4f);
                   EXPECT_TRUE(a.loop);
                   EXPECT_TRUE(a.playOnAwake);
                 }}),
    [](const auto& info) { return std::string(info.param.type); });

// `message` is a fragment that must appear somewhere in the error, not the full text.
struct BadCase {
  const char* component;
  const char* message;
};

class RenderLoadErrors : public ::testing::TestWithParam<BadCase> {
 protected:
  void SetUp() override { RegisterEngineComponents(); }
};

// A bad value must fail the whole template: the root is null, and the error holds both the file
// label and the row's fragment.
TEST_P(RenderLoadErrors, BadValuesFailTheFileNamingTheField) {
  std::string error;
  auto root = Build(GetParam().component, error);
  EXPECT_FALSE(root);
  EXPECT_NE(error.find("thing.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The rows cover a missing clip name, misspelled members at clip, override and component level,
// and values of the wrong JSON type. The spelling "lenght" is deliberate: an unknown member must
// be an error rather than be skipped, or a typo would silently leave a default in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderLoadErrors,
    ::testing::Values(BadCase{R"({"type": "Animator", "states": [{"length": 1}]})", "field 'states'"},
                      BadCase{R"({"type": "Animator", "states": [{"name": "Run", "lenght": 1}]})",
                              "unknown clip member 'lenght'"},
                      BadCase{R"({"type": "MeshRenderer", "overrides": {"colours": {}}})", "unknown member 'colours'"},
                      BadCase{R"({"type": "MeshRenderer", "overrides": {"colors": {"_MainColor": "red"}}})",
                              "field 'overrides'"},
                      BadCase{R"({"type": "Camera", "fieldOfView": "wide"})", "field 'fieldOfView'"},
                      BadCase{R"({"type": "Light", "lightType": "Point"})", "field 'lightType'"},
                      BadCase{R"({"type": "ParticleSystem", "rate": 3})", "unknown field 'rate'"}));

// Four frames of 1/16 second make 0.25 seconds. The Idle clip lasts 1 second, so copy b stands at
// 0.25 of it. At 16 particles per second copy a has emitted 16 * 0.25 = 4, and none has expired
// because they live for 1 second.
TEST(RenderInstantiate, CopiesOfATemplateStartTheirOwnPlayback) {
  RegisterEngineComponents();
  Engine engine;
  std::string error;
  auto tmpl = Build(R"({"type": "Animator", "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Shake"}]},
                       {"type": "ParticleSystem", "rateOverTime": 16, "startLifetime": 1})",
                    error);
  ASSERT_TRUE(tmpl) << error;
  GameObject* a = Instantiate(*tmpl);
  GameObject* b = Instantiate(*tmpl);
  ASSERT_TRUE(a && b);
  // With no Play call yet, the first state in the list is the current one.
  EXPECT_EQ(a->GetComponent<Animator>()->currentState(), "Idle");
  // Only copy a changes state. If the copies shared playback data, b would leave Idle as well.
  a->GetComponent<Animator>()->Play("Shake");
  // 1/16 has an exact binary form, so the summed time carries no rounding error into the
  // comparisons below.
  engine.RunFrames(4, 1.0 / 16);
  EXPECT_EQ(b->GetComponent<Animator>()->currentState(), "Idle");
  EXPECT_DOUBLE_EQ(b->GetComponent<Animator>()->normalizedTime(), 0.25);
  EXPECT_EQ(a->GetComponent<ParticleSystem>()->particleCount(), 4);
  EXPECT_EQ(tmpl->GetComponent<ParticleSystem>()->particleCount(), 0) << "the template never runs";
}

}  // namespace
