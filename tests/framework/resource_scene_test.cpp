/*
 * Tests asset and scene loading against a directory of fixture files. Asset requests return at
 * once and answer through callbacks in the next frame. Scenes are loaded during one frame and
 * reported through the event component in the following one, so those tests run frames step by
 * step. The content root is a global setting, which the fixture replaces and puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/core/base_component.h"
#include "framework/core/content_root.h"
#include "framework/core/framework_root.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"
#include "framework/resource/resource_component.h"
#include "framework/scene/scene_component.h"

namespace {

struct ServicesTest : ::testing::Test {
  // Member initialisers run before SetUp, so this holds the root as it was before the test changed
  // it.
  std::string previousRoot = fw::ContentRoot();
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  fw::ResourceComponent* resources = nullptr;
  fw::SceneComponent* scenes = nullptr;

  void SetUp() override {
    fw::SetContentRoot(std::string(LADLE_FIXTURES_DIR) + "/framework_content");
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
    resources = root->AddComponent<fw::ResourceComponent>();
    scenes = root->AddComponent<fw::SceneComponent>();
  }
  void TearDown() override { fw::SetContentRoot(previousRoot); }
  void Frame() { engine.Frame(1.0 / 30); }
};

struct Result {
  std::string name;
  bool ok = false;
  fw::Asset asset;
  fw::LoadResourceStatus status{};
  std::string error;
  int userData = 0;
  int frame = -1;
};

// Turns both callbacks into entries of one list. The list is held by reference and must outlive
// the requests made with it. User data must be an int, or the any_cast throws.
fw::LoadAssetCallbacks Into(std::vector<Result>& out) {
  fw::LoadAssetCallbacks cb;
  cb.success = [&out](const std::string& n, const fw::Asset& a, double, const std::any& u) {
    out.push_back({n, true, a, fw::LoadResourceStatus::Success, "", std::any_cast<int>(u),
                   static_cast<int>(engine::Time::frameCount())});
  };
  cb.failure = [&out](const std::string& n, fw::LoadResourceStatus s, const std::string& e, const std::any& u) {
    out.push_back({n, false, {}, s, e, std::any_cast<int>(u), static_cast<int>(engine::Time::frameCount())});
  };
  return cb;
}

TEST_F(ServicesTest, LoadsCompleteOnALaterFrameWithUserData) {
  std::vector<Result> got;
  int initDone = 0;
  // Asked before initialisation: the request is not dropped, but answered a frame later with a
  // failure.
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Coin.json", fw::AssetKind::Template, Into(got), 1);
  Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].status, fw::LoadResourceStatus::NotReady) << "nothing loads before initialisation";

  got.clear();
  // Initialisation is asynchronous as well; its callback runs in the next frame, not in this call.
  resources->InitResources([&] { ++initDone; });
  EXPECT_EQ(initDone, 0);
  Frame();
  EXPECT_EQ(initDone, 1);
  EXPECT_TRUE(resources->IsInitialized());

  // Six requests follow, answered in the order they were made, so got[i] below belongs to user
  // data i + 2. The first two name the same file to show that they share one template.
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Coin.json", fw::AssetKind::Template, Into(got), 2);
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Coin.json", fw::AssetKind::Template, Into(got), 3);
  resources->LoadAsset("Assets/GameAssets/Configs/Tables/Words.txt", fw::AssetKind::Text, Into(got), 4);
  // The last three fail in different ways: the file is missing, it names an unknown component, or
  // the path climbs out of the root. A failure does not hold up the other requests.
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Missing.json", fw::AssetKind::Template, Into(got), 5);
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Broken.json", fw::AssetKind::Template, Into(got), 6);
  resources->LoadAsset("Assets/../../secret.txt", fw::AssetKind::Text, Into(got), 7);
  EXPECT_TRUE(got.empty()) << "never inside the request";
  Frame();
  // Fatal, because the checks below index all six entries.
  ASSERT_EQ(got.size(), 6u);
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].userData, 2);
  ASSERT_TRUE(got[0].asset.templ);
  EXPECT_EQ(got[0].asset.templ->name(), "Coin");
  EXPECT_TRUE(got[0].asset.templ->IsTemplate());
  // Compares the two handles: both requests must end at the same template object, not at equal
  // copies.
  EXPECT_EQ(got[0].asset.templ, got[1].asset.templ) << "one template per path";
  EXPECT_TRUE(got[2].ok);
  EXPECT_EQ(*got[2].asset.data, "hello\n");
  EXPECT_FALSE(got[3].ok);
  EXPECT_EQ(got[3].status, fw::LoadResourceStatus::AssetError);
  EXPECT_NE(got[3].error.find("Missing.json"), std::string::npos);
  EXPECT_FALSE(got[4].ok);
  EXPECT_NE(got[4].error.find("NoSuchComponent"), std::string::npos);
  EXPECT_FALSE(got[5].ok);
  EXPECT_NE(got[5].error.find("refused asset path"), std::string::npos);
}

TEST_F(ServicesTest, EditorResourceModeNeedsNoInitialisation) {
  auto* base = engine::GameObject::Find("GameFramework")->AddComponent<fw::BaseComponent>();
  // With this flag set the load succeeds, although InitResources is never called in this test.
  base->editorResourceMode = true;
  std::vector<Result> got;
  resources->LoadAsset("Assets/GameAssets/Prefabs/Preload/Coin.json", fw::AssetKind::Template, Into(got), 1);
  Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].ok);
}

// One method serves three event types; the dynamic casts pick out which one arrived and turn it
// into a line of text.
struct SceneListener {
  std::vector<std::string> log;
  void On(const void*, const fw::GameEventArgs& e) {
    if (auto* s = dynamic_cast<const fw::LoadSceneSuccessEventArgs*>(&e))
      log.push_back("loaded " + s->sceneAssetName + " " + std::any_cast<std::string>(s->userData));
    if (auto* f = dynamic_cast<const fw::LoadSceneFailureEventArgs*>(&e)) log.push_back("failed " + f->errorMessage);
    if (auto* u = dynamic_cast<const fw::UnloadSceneSuccessEventArgs*>(&e)) log.push_back("unloaded " + u->sceneAssetName);
  }
};

TEST_F(ServicesTest, SceneLoadAndUnloadReportAsQueuedEvents) {
  SceneListener l;
  // The key, made from the object and the method, identifies the handler, while the lambda does
  // the actual call. It refers to l, so l must be alive whenever events are delivered.
  for (int id : {fw::kLoadSceneSuccessEventId, fw::kLoadSceneFailureEventId, fw::kUnloadSceneSuccessEventId})
    events->Subscribe(id, {fw::HandlerKey::Of(&l, &SceneListener::On),
                           [&l](const void* s, const fw::GameEventArgs& e) { l.On(s, e); }});
  const std::string street = "Assets/GameAssets/Scenes/Street.json";
  // Wrapped in std::string because the listener casts to exactly that type; a bare literal would
  // be stored as const char* and the cast would throw.
  scenes->LoadScene(street, std::string("data"));
  scenes->LoadScene("Assets/GameAssets/Scenes/Nowhere.json", std::string("x"));
  // The loading state is visible straight after the request, before any frame has run.
  EXPECT_TRUE(scenes->SceneIsLoading(street));
  Frame();  // loads in the scene pass; the notice waits for the next event pass
  EXPECT_TRUE(l.log.empty());
  EXPECT_TRUE(scenes->SceneIsLoaded(street));
  EXPECT_NE(engine::GameObject::Find("StartPoint"), nullptr);
  Frame();
  // Both requests report, in the order they were made: first the loaded scene, then the missing
  // one.
  ASSERT_EQ(l.log.size(), 2u);
  EXPECT_EQ(l.log[0], "loaded " + street + " data");
  EXPECT_NE(l.log[1].find("Nowhere.json"), std::string::npos);

  scenes->UnloadScene(street);
  // Two frames again: the notice of the unload reaches the listener in an event pass after the
  // unload itself.
  Frame();
  Frame();
  EXPECT_EQ(l.log.back(), "unloaded " + street);
  EXPECT_FALSE(scenes->SceneIsLoaded(street));
  // The objects that came with the scene must go with it.
  EXPECT_EQ(engine::GameObject::Find("StartPoint"), nullptr);
}

}  // namespace
