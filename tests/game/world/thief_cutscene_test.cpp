// The thief cut scene on the first street through the real start-up chain: the detective's call
// plays it at the player's stored effects volume, reports its showing while the investigation
// tutorial runs, and its end hands the street back and starts the investigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/activities/stage_play.h"
#include "engine/cutscene/cutscene_player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render/audio_source.h"
#include "engine/scene_file.h"
#include "kit/camera/camera_brain.h"
#include "game/activities/grasshopper_areas.h"
#include "game/activities/meat_shop.h"
#include "game/activities/pad_plays.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/buildings/register_buildings.h"
#include "game/frame/register_frame.h"
#include "game/frame/sound_volume_module.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/camera_manager.h"
#include "game/world/day_and_night_components.h"
#include "game/world/register_world.h"
#include "game/world/stop_signal_receiver.h"
#include "kit/camera/register_camera.h"
#include "game/newbie_guide_steps.h"
#include "startup_chain.h"

namespace game {
namespace {

struct ThiefCutsceneStreet : StartupChain {
  void SetUp() override {
    StartupChain::SetUp();
  }
  void TearDown() override {
    if (app) app->Engine().SetHost(nullptr);
    StartupChain::TearDown();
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

// Played through: at its end the cut scene hides, the camera is back on the street, and the
// investigation is under way.
TEST_F(ThiefCutsceneStreet, PlayedThroughItHandsTheStreetBackAndStartsTheInvestigation) {
  Scene* scene = Street();
  ASSERT_NE(scene, nullptr);
  engine::GameObject* cut = Cutscene(*scene);
  ASSERT_NE(cut, nullptr);
  auto* player = cut->GetComponent<engine::CutscenePlayer>();
  engine::GameObject& detective = cut->transform().Find("Detective")->gameObject();
  CameraManager& rig = CameraManager::Instance();
  GamePlayManager::Instance().InvestState = InvestagationState::IS_ANIM_PLAY;  // as the hire button leaves it

  engine::LogCapture log;
  DetectiveComes();
  Frames(0.5);
  EXPECT_EQ(rig.Brain->ActiveVirtualCamera(), rig.CutSceneCamera.Get());
  EXPECT_TRUE(detective.activeSelf());
  Frames(player->duration() - 1);
  ASSERT_TRUE(cut->activeSelf()) << "still playing a second before its end";
  EXPECT_EQ(GamePlayManager::Instance().InvestState, InvestagationState::IS_ANIM_PLAY);

  Frames(1.2);
  EXPECT_FALSE(cut->activeSelf());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(detective.activeSelf());
  EXPECT_EQ(rig.Brain->ActiveVirtualCamera(), rig.NormalCamera.Get());
  EXPECT_EQ(GamePlayManager::Instance().InvestState, InvestagationState::IS_INVEST_ING);
  EXPECT_GT(Global::Instance().InvestgationLeftTime, 0) << "the countdown is drawn";
  std::vector<int> steps = GuideSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 33), 1) << "the tutorial's countdown step is reported";
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not built"), std::string::npos) << line;
}

// Every shipped street's cut scene ends on a marker its holder hears; without one the detective's
// scene would hold the camera and the investigation would never start.
TEST(ShippedThiefCutscenes, EndOnAMarkerTheirHolderHears) {
  for (const char* file : {"FoodStreet", "SeasideMarket"}) {
    SCOPED_TRACE(file);
    engine::Engine engine;
    engine::RegisterEngineComponents();
    kit::RegisterCameraComponents();
    RegisterWorldComponents();
    RegisterGrasshopperComponents();  // the second street carries the grasshopper field
    RegisterStagePlay();  // the seaside stage is an activity
    RegisterFrameComponents();
    RegisterBuildingComponents();
    RegisterMeatShop();  // the seaside stalls
    RegisterDayAndNightComponents();
    RegisterPadPlays();
    std::string error;
    std::string path = std::string(LADLE_SOURCE_DIR "/content/Assets/GameAssets/Scenes/") + file + ".json";
    ASSERT_NE(engine::SceneLoader::LoadSceneFile(engine, path, false, error), 0) << error;
    engine::GameObject* root = engine::GameObject::FindWithTag("SceneRoot");
    ASSERT_NE(root, nullptr);
    engine::Transform* cut = root->transform().Find("ThiefCutscene");
    ASSERT_NE(cut, nullptr);
    auto* player = cut->gameObject().GetComponent<engine::CutscenePlayer>();
    ASSERT_NE(player, nullptr);
    bool heard = false;
    for (auto& out : player->Outputs())
      heard = heard || (out.streamName == "Signal Track" && out.binding == &cut->gameObject());
    EXPECT_TRUE(heard) << "a signal track bound to the holder";
    EXPECT_NE(cut->gameObject().GetComponent<StopSignalReceiver>(), nullptr);
    double last = -1;
    for (const auto& track : player->timeline.at("tracks"))
      if (track.value("type", "") == "signal")
        for (const auto& marker : track.at("markers")) last = std::max(last, marker.value("time", -1.0));
    EXPECT_GT(last, 0);
    EXPECT_LE(last, player->timeline.value("duration", 0.0)) << "the marker falls inside the cut scene";
  }
}

}  // namespace
}  // namespace game
