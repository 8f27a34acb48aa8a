// The thief cut scene on the first street through the real start-up chain: the detective's call
// plays it at the player's stored effects volume, and reports its showing while the investigation
// tutorial runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/cutscene/cutscene_player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "engine/render/audio_source.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/sound_volume_module.h"
#include "game/progress/global.h"
#include "game/newbie_guide_steps.h"
#include "startup_chain.h"

namespace game {
namespace {

struct ThiefCutsceneStreet : StartupChain {
  void SetUp() override {
    SoundVolumeModule::ResetForTests();
    StartupChain::SetUp();
  }
  void TearDown() override {
    if (app) app->Engine().SetHost(nullptr);
    StartupChain::TearDown();
    SoundVolumeModule::ResetForTests();
  }
  // The street booted, loaded and watched by a scripted host.
  Scene* Street() {
    Scene* scene = BootIntoFirstStreet();
    if (!scene) return nullptr;
    host = std::make_unique<engine::ScriptedHost>(app->Engine().hostInbox());
    app->Engine().SetHost(host.get());
    for (int i = 0; i < 60 && !scene->IsCompelted(); ++i) app->Frame();
    return scene->IsCompelted() ? scene : nullptr;
  }
  engine::GameObject* Cutscene(Scene& scene) {
    engine::Transform* t = scene.Root() ? scene.Root()->Find("ThiefCutscene") : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  void DetectiveComes() {
    EventExtension::Fire(GameEntry::Event(), CustomEventType::DetectiveComing, nullptr);
    app->Frame();
  }

  std::vector<int> GuideSteps() const { return NewbieGuideSteps(*host); }

  std::unique_ptr<engine::ScriptedHost> host;
};

TEST_F(ThiefCutsceneStreet, TheDetectivesCallPlaysTheCutSceneAtTheStoredEffectsVolume) {
  Scene* scene = Street();
  ASSERT_NE(scene, nullptr);
  SoundVolumeModule::Instance().SetSound(0.3f);
  engine::GameObject* cut = Cutscene(*scene);
  ASSERT_NE(cut, nullptr);
  ASSERT_FALSE(cut->activeSelf());

  DetectiveComes();
  ASSERT_TRUE(cut->activeSelf());
  EXPECT_TRUE(cut->GetComponent<engine::CutscenePlayer>()->isPlaying());
  auto* siren = cut->transform().Find("Siren")->gameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(siren, nullptr);
  EXPECT_FLOAT_EQ(siren->volume, 0.3f);
  EXPECT_TRUE(siren->isPlaying());
}

// The showing is reported only while the stored investigation-tutorial step is 1 or more.
TEST_F(ThiefCutsceneStreet, ItsShowingIsReportedOnlyDuringTheInvestigationTutorial) {
  struct Case {
    int tutorialStep;
    bool reported;
  };
  for (Case c : {Case{1, true}, Case{2, true}, Case{0, false}}) {
    SCOPED_TRACE(c.tutorialStep);
    TearDown();
    SetUp();
    Scene* scene = Street();
    ASSERT_NE(scene, nullptr);
    Global::Instance().SetInvestigationGuideStep(c.tutorialStep);
    DetectiveComes();
    std::vector<int> steps = GuideSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 32), c.reported ? 1 : 0);
  }
}

}  // namespace
}  // namespace game
