/*
 * Plays a three-second timeline against a small object tree and checks what each track did to its
 * bound object as engine time passes. The fixture builds the tree under an inactive holder and
 * fills in the player, so a test starts playback by switching the holder on and then steps the
 * engine in tenths of a second. Two tests build a player of their own, one with an asset that
 * cannot be found and one from scene JSON, to cover how the timeline and its bindings get in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cutscene/cutscene_player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render/animator.h"
#include "engine/render/audio_source.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// Records each marker it hears. With hideHolder set it also switches the holder off from inside
// the callback, so the player is deactivated while it is still delivering the marker.
struct EndReceiver : Component, INotificationReceiver {
  std::vector<std::string> heard;
  std::vector<double> at;
  bool hideHolder = false;
  GameObject* holder = nullptr;
  void OnNotify(const std::string& marker) override {
    heard.push_back(marker);
    at.push_back(Time::time());
    if (hideHolder && holder) holder->SetActive(false);
  }
};

// A track's binding is an index into player->bindings. The fixture supplies four entries, so 0 to
// 3 resolve and 7 points past the end.
const char* kTimeline = R"({
  "duration": 3,
  "tracks": [
    {"type": "activation", "name": "Activation Track", "binding": 0, "clips": [{"start": 0.5, "end": 2}]},
    {"type": "animation", "name": "Animation Track", "binding": 1, "clips": [{"start": 1, "state": "run"}]},
    {"type": "audio", "name": "Audio Track", "binding": 2, "clips": [{"start": 0, "clip": "siren"}]},
    {"type": "signal", "name": "Signal Track", "binding": 3, "markers": [{"time": 2.5, "name": "End"}]},
    {"type": "audio", "name": "Audio Track", "binding": 7}
  ]
})";

struct CutsceneTest : ::testing::Test {
  void SetUp() override {
    holder = GameObject::Create("ThiefCutscene");
    // Must come before the player is added and set up: activation is what starts playback, and the
    // timeline and bindings have to be in place by then.
    holder->SetActive(false);
    prop = GameObject::Create("Police", &holder->transform());
    prop->SetActive(false);
    actor = GameObject::Create("Detective", &holder->transform());
    auto* anim = actor->AddComponent<Animator>();
    anim->states.push_back({"run", 1.0f, true});
    audio = GameObject::Create("Sound", &holder->transform())->AddComponent<AudioSource>();
    receiverGo = GameObject::Create("Receiver", &holder->transform());
    receiver = receiverGo->AddComponent<EndReceiver>();
    player = holder->AddComponent<CutscenePlayer>();
    player->timeline = Json::parse(kTimeline);
    player->bindings = {prop, actor, &audio->gameObject(), receiverGo};
  }
  Engine engine;
  GameObject* holder = nullptr;
  GameObject* prop = nullptr;
  GameObject* actor = nullptr;
  GameObject* receiverGo = nullptr;
  AudioSource* audio = nullptr;
  EndReceiver* receiver = nullptr;
  CutscenePlayer* player = nullptr;
};

TEST_F(CutsceneTest, PlaysTracksWhenHolderIsSwitchedOn) {
  engine.Frame(0.1);
  EXPECT_FALSE(player->isPlaying());
  holder->SetActive(true);
  EXPECT_TRUE(player->isPlaying());
  // The clip at time 0 has played by the time SetActive returns, with no frame run in between.
  EXPECT_EQ(audio->lastPlayed(), "siren");
  EXPECT_FALSE(prop->activeSelf());
  // The runs add up to 0.6, 1.1, 2.1, 2.6 and 3.6 s. Each total lies about 0.1 s or more past the
  // event checked after it (0.5 on, 1 run, 2 off, 2.5 marker, 3 end), so rounding in the summed
  // steps cannot change the outcome.
  engine.RunSeconds(0.6, 0.1);
  EXPECT_TRUE(prop->activeSelf());
  engine.RunSeconds(0.5, 0.1);
  EXPECT_EQ(actor->GetComponent<Animator>()->currentState(), "run");
  engine.RunSeconds(1.0, 0.1);
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_TRUE(receiver->heard.empty());
  engine.RunSeconds(0.5, 0.1);
  EXPECT_EQ(receiver->heard, std::vector<std::string>{"End"});
  engine.RunSeconds(1.0, 0.1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(receiver->heard.size(), 1u);
}

TEST_F(CutsceneTest, ListsOutputsByStreamNameWithBindings) {
  auto outs = player->Outputs();
  ASSERT_EQ(outs.size(), 5u);
  EXPECT_EQ(outs[2].streamName, "Audio Track");
  EXPECT_EQ(outs[2].binding, &audio->gameObject());
  EXPECT_EQ(outs[4].binding, nullptr);  // bound to nothing: listed, never played
}

TEST_F(CutsceneTest, MarkerReceiverMayHideHolderAndPlayAgainLater) {
  receiver->hideHolder = true;
  receiver->holder = holder;
  holder->SetActive(true);
  // The marker at 2.5 s hides the holder half a second before the timeline's end, so it is the
  // deactivation that stops playback here.
  engine.RunSeconds(3.0, 0.1);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(player->isPlaying());
  receiver->hideHolder = false;
  holder->SetActive(true);  // switched on again: starts over
  EXPECT_NEAR(player->time(), 0, 1e-9);
  engine.RunSeconds(3.0, 0.1);
  // One marker from each run; a restart that kept the old position would not have reached 2.5 s
  // afresh.
  EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(CutsceneTest, MissingFileIsLoggedAndNothingPlays) {
  LogCapture log;
  auto* go = GameObject::Create("Other");
  go->SetActive(false);
  auto* p = go->AddComponent<CutscenePlayer>();
  // Set while the object is still inactive, because the load happens on activation; the log
  // capture is already open by then.
  p->asset = "Assets/GameAssets/Timeline/nope.json";
  go->SetActive(true);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(log.Contains("nope.json"));
}

TEST_F(CutsceneTest, LoadsFromSceneFileWithBindingReferences) {
  RegisterEngineComponents();
  // The binding is a path from the scene root to a child that the file lists after the component
  // naming it.
  Json file = Json::parse(R"({"name": "S", "children": [{"name": "Root", "children": [
    {"name": "Cut", "active": false, "components": [{"type": "CutscenePlayer", "bindings": ["@Root/Cut/Sfx"],
      "timeline": {"duration": 1, "tracks": [{"type": "audio", "name": "Audio Track", "binding": 0,
                                               "clips": [{"start": 0, "clip": "boom"}]}]}}],
     "children": [{"name": "Sfx", "components": [{"type": "AudioSource"}]}]}]}]})");
  std::string error;
  auto roots = SceneLoader::BuildSceneRoots(file, "cut.json", error);
  ASSERT_TRUE(error.empty()) << error;
  // Moving roots[0] hands the tree to the engine, so later code goes through the returned pointer.
  GameObject* root = engine.AddRoot(std::move(roots[0]), engine.activeSceneId());
  Transform* cut = root->transform().Find("Cut");
  ASSERT_NE(cut, nullptr);
  auto outs = cut->gameObject().GetComponent<CutscenePlayer>()->Outputs();
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].binding, &cut->Find("Sfx")->gameObject());
}

}  // namespace
