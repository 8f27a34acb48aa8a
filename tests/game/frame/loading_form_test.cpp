/*
 * Runs the loading panel from waking to hiding and watches its bar, logos, notices and reported
 * steps. MakePanel builds the panel, SceneLoaded fires the event that lets it finish, and Run or
 * Step moves time on. Without that event the bar creeps to full in about 15 seconds and the panel
 * stays; with it, the bar fills within a second, the panel hides and ShowGuild is fired. The
 * fixture listens for ShowGuild to count endings and see the panel's state at that moment.
 */
#include "game/frame/loading_form.h"

#include <gtest/gtest.h>

#include "game/frame/custom_event_type.h"
#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/game_event_base.h"

namespace {

using game::CustomEventType;
using game::EnterGameLoading;
using game::EventExtension;

class StepRecorder : public game::IAdvertBridge {
 public:
  std::vector<int> steps;
  void SendGameStep(int step) override { steps.push_back(step); }
  void SendEnterGameSceneEvent(int, int) override {}
  void InitBackend() override {}
};

class LoadingScreenTest : public game_test::FrameUiTest {
 protected:
  LoadingScreenTest() {
    game::GameServices::Current().advert = &advert;
    EventExtension::Subscribe(events, CustomEventType::ShowGuild, this, &LoadingScreenTest::OnShowGuild);
  }
  ~LoadingScreenTest() override {
    // Names the same event, object and method as the constructor's Subscribe, so the event
    // component keeps no handler into a destroyed fixture.
    EventExtension::Unsubscribe(events, CustomEventType::ShowGuild, this, &LoadingScreenTest::OnShowGuild);
  }
  void OnShowGuild(const void* sender, const game::GameEventBase&) {
    ++guides;
    guideSender = sender;
    // Taken inside the handler because the order matters: by the time the test body looks, the
    // panel is hidden either way.
    panelActiveAtGuide = panel->activeSelf();
  }

  // The boot scene's panel: a bar, two logos, two loading texts and the two notices.
  void MakePanel(bool withSlider = true) {
    panel = engine::GameObject::Create("EnterGameLoading");
    panel->SetActive(false);  // as loaded from the boot scene: fields set before it wakes
    auto child = [&](const char* name) { return engine::GameObject::Create(name, &panel->transform()); };
    bar = child("ProgressSlider")->AddComponent<engine::Slider>();
    loading = panel->AddComponent<EnterGameLoading>();
    // The slider object exists in both cases; leaving the field unset is what makes the panel one
    // without a bar.
    if (withSlider) loading->ProgressSlider = bar;
    loading->ShiLing = child("ShiLing");
    loading->JianKang = child("JianKang");
    loading->LogoChinese = child("LogoChinese");
    loading->LogoEnglish = child("LogoEnglish");
    loading->LoadingChinese = child("LoadingChinese");
    loading->LoadingEnglish = child("LoadingEnglish");
    panel->SetActive(true);
  }
  void SceneLoaded() { EventExtension::Fire(events, CustomEventType::LoadedResource, nullptr); }
  bool Shown(const engine::Handle<engine::GameObject>& obj) const { return obj->activeSelf(); }

  StepRecorder advert;
  engine::GameObject* panel = nullptr;
  engine::Slider* bar = nullptr;
  EnterGameLoading* loading = nullptr;
  int guides = 0;
  const void* guideSender = nullptr;
  // Starts true so that a handler that never ran cannot pass the check for a hidden panel.
  bool panelActiveAtGuide = true;
};

TEST_F(LoadingScreenTest, ASceneLoadingInThreeSecondsFillsTheBarAndHidesThePanelAFourthSecondLater) {
  MakePanel();
  Step();
  EXPECT_EQ(advert.steps, std::vector<int>{10006});
  // Step has already used one frame, so this brings the total to 3 seconds. At a fifteenth of the
  // bar per second that is 3 / 15 = 0.2.
  Run(3 - kFrame);
  EXPECT_NEAR(bar->value(), 0.2f, 0.01f);
  SceneLoaded();
  Run(0.5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_GT(bar->value(), 0.5f);
  // Together with the 0.5 before it this makes 1.1 seconds since the scene loaded, just past the
  // one-second finish.
  Run(0.6);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_EQ(guides, 1);
  EXPECT_EQ(guideSender, loading);
  EXPECT_FALSE(panelActiveAtGuide) << "hidden before the tutorial overlay is told";
  EXPECT_EQ(advert.steps, (std::vector<int>{10006, 10007}));
  EXPECT_FALSE(Shown(loading->ShiLing));
  EXPECT_FALSE(Shown(loading->JianKang));
}

TEST_F(LoadingScreenTest, AFirstSceneThatLoadsAtOnceStillEndsThePanel) {
  MakePanel();
  Step();
  SceneLoaded();  // before a tenth of a second has passed
  Run(1.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(guides, 1);
}

TEST_F(LoadingScreenTest, APanelWithoutItsSliderEndsWhenTheSceneHasLoaded) {
  MakePanel(/*withSlider=*/false);
  Step();
  Run(2);
  EXPECT_TRUE(panel->activeSelf());
  SceneLoaded();
  // With no bar to fill there is no finishing second to wait for: one frame after the event the
  // panel is gone.
  Step();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(guides, 1);
  EXPECT_EQ(advert.steps, (std::vector<int>{10006, 10007}));
}

TEST_F(LoadingScreenTest, WithoutTheSceneTheBarStopsFullAndThePanelStays) {
  MakePanel();
  // One second more than the 15 the bar needs, so it has stopped at 1 and has not run past it.
  Run(16);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(guides, 0);
}

TEST_F(LoadingScreenTest, ASceneSwitchRestartsTheBarAndEndsAgainWithoutTheFirstLoadStep) {
  MakePanel();
  Step();
  SceneLoaded();
  Run(1.2);
  ASSERT_FALSE(panel->activeSelf());

  panel->SetActive(true);  // Game.OpenLoadingForm
  EXPECT_FLOAT_EQ(bar->value(), 0);
  // The restarted bar keeps the first run's pace: 1.5 / 15 = 0.1.
  Run(1.5);
  EXPECT_NEAR(bar->value(), 0.1f, 0.01f);
  SceneLoaded();
  Run(1.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(guides, 2);
  // The steps belong to the first load, so the second ending adds no further 10007, although
  // ShowGuild fires again.
  EXPECT_EQ(advert.steps, (std::vector<int>{10006, 10007}));
}

TEST_F(LoadingScreenTest, TwoLoadsWithinASecondEndOnceASecondAfterTheSecond) {
  MakePanel();
  Run(1);
  SceneLoaded();
  // The first load at 1.0 would end the panel at 2.0, the second at 1.5 moves that to 2.5. The
  // checks at 2.3 and 2.6 fall on either side of it.
  Run(0.5);
  SceneLoaded();
  Run(0.8);
  EXPECT_TRUE(panel->activeSelf()) << "the first finishing tween was stopped";
  Run(0.3);
  EXPECT_FALSE(panel->activeSelf());
  // Long enough for a leftover tween to finish, which would raise the count to 2.
  Run(1);
  EXPECT_EQ(guides, 1);
}

TEST_F(LoadingScreenTest, LanguageDecidesLogosAndNotices) {
  // Stored before the panel wakes, since the panel picks its logo and notices from this setting at
  // that point.
  Store().SetInt("Player.Languge", 14);
  MakePanel();
  Step();
  EXPECT_TRUE(Shown(loading->LogoEnglish));
  EXPECT_TRUE(Shown(loading->LoadingEnglish));
  EXPECT_FALSE(Shown(loading->LogoChinese));
  EXPECT_FALSE(Shown(loading->ShiLing));
  EXPECT_FALSE(Shown(loading->JianKang));

  // A switch while the panel is up swaps logo and text and leaves the notices alone.
  game::LanguageTool::SetLanguage(game::kLanguageChinese);
  Step();
  EXPECT_TRUE(Shown(loading->LogoChinese));
  EXPECT_TRUE(Shown(loading->LoadingChinese));
  EXPECT_FALSE(Shown(loading->LogoEnglish));
  EXPECT_FALSE(Shown(loading->ShiLing));
}

TEST_F(LoadingScreenTest, ChineseShowsTheNoticesUntilTheFirstLoadEnds) {
  MakePanel();
  Step();
  EXPECT_TRUE(Shown(loading->LogoChinese));
  EXPECT_TRUE(Shown(loading->ShiLing));
  EXPECT_TRUE(Shown(loading->JianKang));
  SceneLoaded();
  Run(1.1);
  // The language is still Chinese, so only the earlier finished load keeps the notices hidden.
  panel->SetActive(true);
  EXPECT_FALSE(Shown(loading->ShiLing)) << "hidden for the rest of the run";
}

}  // namespace
