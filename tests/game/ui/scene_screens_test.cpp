// The welcome reward of a new scene, the gate's transition screen and the earnings pop-up.
#include "game/ui/scene_screens.h"

#include <gtest/gtest.h>

#include "game/frame/game_hooks.h"
#include "game/progress/global.h"
#include "game/ui/hud_test_support.h"
#include "game/ui/register_hud_forms.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"
#include "game/world/world_services.h"

namespace game_test {
namespace {

using game::CostType;
using game::Global;

// A scene with nothing to load that reports itself complete at once, so scene changes can be
// tested without assets.
struct StillScene : game::SceneHost {
  std::vector<int> entered;
  void OnEnter() override { entered.push_back(SceneId); }
  void OnLeave() override {}
  void Update(double, double) override {}
  bool IsCompelted() const override { return true; }
};

// The main HUD is opened before each test, since rewards are paid by flying into it.
class SceneScreens : public HudTest {
 protected:
  void SetUp() override {
    main = OpenMain();
    ASSERT_NE(main, nullptr);
  }
  game::MainForm* main = nullptr;
};

TEST_F(SceneScreens, TheNewSceneRewardIsStoredAsTakenAndPaidThroughTheHud) {
  // The form is given only the amount, so the scene number in the flag's key has to come from the
  // profile.
  Global::Instance().SetCurrentSceneId(2);
  auto* form = Open<game::NewSceneForm>("NewSceneUI", "Dialog", 25000);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->money->text, "25000") << "the plain number, no thousands form";
  // True means the reward is still to be had. It is also the default, so a profile that never
  // stored the flag offers the reward.
  EXPECT_TRUE(Global::Instance().GetBoolCache("2_NewSceneAward", true));
  form->btn_reward->onClick.Invoke();
  EXPECT_FALSE(IsOpen("NewSceneUI"));
  // The flag is stored on the click, before any cash arrives: after one frame the cash is still 0,
  // after a further 1.2 seconds it is 25000.
  EXPECT_FALSE(Global::Instance().GetBoolCache("2_NewSceneAward", true));
  EXPECT_TRUE(Global::Instance().GetBoolCache("3_NewSceneAward", true)) << "only this scene's flag";
  Frames(1);
  EXPECT_EQ(Global::Instance().Cash(), 0) << "it flies first";
  Seconds(1.2);
  EXPECT_EQ(Global::Instance().Cash(), 25000);
  EXPECT_EQ(host.cashChanges.back().type, CostType::CT_NEWSCENE);
}

TEST_F(SceneScreens, EnteringASceneOffersItsRewardUntilItIsTaken) {
  struct ResetLinks {
    ~ResetLinks() {
    }
  } resetLinks;
  game::RegisterWorldServices();
  auto& links = game::SceneLinks::Current();
  game::TBStageBase stage;
  stage.Reward = 900;
  // One row object serves every id, so each scene in this test has a reward of 900.
  links.stageRow = [&](int id) {
    stage.Id = id;
    return &stage;
  };
  links.loadSceneAsset = [](const std::string&, game::Scene&) {};
  game::Scene scene;
  // Enters the same Scene object under another id and tells whether the reward form is open
  // afterwards.
  auto enter = [&](int id) {
    scene.SceneId = id;
    scene.OnEnter();
    return IsOpen("NewSceneUI");
  };
  Global& profile = Global::Instance();
  // Set to true beforehand so that the two entries can be told apart: scene 1 keeps it, scene 2
  // clears it.
  profile.SetFishGuide(true);
  EXPECT_FALSE(enter(1));
  EXPECT_TRUE(profile.FishGuide()) << "the first street leaves the fishing guide alone";
  // The profile's scene has to move along with the entered one, because the taken flag is kept
  // under the profile's current scene.
  profile.SetCurrentSceneId(2);
  ASSERT_TRUE(enter(2));
  EXPECT_FALSE(profile.FishGuide());
  auto* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset("NewSceneUI"))->LogicAs<game::NewSceneForm>();
  EXPECT_EQ(form->money->text, "900");
  form->btn_reward->onClick.Invoke();
  Seconds(1.2);
  EXPECT_EQ(profile.Cash(), 900);
  EXPECT_FALSE(enter(2)) << "taken once: never offered again";
  profile.SetCurrentSceneId(3);
  EXPECT_TRUE(enter(3)) << "each scene has its own reward";
}

TEST_F(SceneScreens, TheSwitchScreenClosesAfterItsClipAndSwitchesScene) {
  // EnterScene gets its scenes from this factory, which is why it is replaced before the first
  // entry and cleared at the end.
  game::GameServices::Current().makeScene = [] { return std::make_unique<StillScene>(); };
  game.EnterScene(1);
  Global::Instance().SetFishGuide(true);
  auto* form = Open<game::SceneSwitchForm>("SceneSwitchUI", "Top", 2);
  ASSERT_NE(form, nullptr);
  // Points the form at the fixture's game, the one whose SceneId is checked once the form closes.
  form->UseGame(&game);
  EXPECT_FLOAT_EQ(form->AutoClose(), 3) << "a 2.5 s clip and half a second";
  EXPECT_FALSE(Global::Instance().FishGuide());
  // 2.9 and then 3.1 seconds enclose the 3 second limit, so the switch can come neither early nor
  // late.
  Seconds(2.9);
  EXPECT_TRUE(IsOpen("SceneSwitchUI"));
  EXPECT_EQ(game.SceneId(), 1);
  Seconds(0.2);
  EXPECT_FALSE(IsOpen("SceneSwitchUI"));
  EXPECT_EQ(game.SceneId(), 2);

  // Skipping switches at once.
  form = Open<game::SceneSwitchForm>("SceneSwitchUI", "Top", 3);
  form->UseGame(&game);
  Frames(2);
  // Only two frames have passed, far short of 3 seconds, so the switch can only come from the
  // click.
  form->Skip->onClick.Invoke();
  EXPECT_FALSE(IsOpen("SceneSwitchUI"));
  EXPECT_EQ(game.SceneId(), 3);
  game::GameServices::Current().makeScene = nullptr;
}

TEST_F(SceneScreens, EarningsPopUpPaysASunbathingButNotTheFireworks) {
  struct Case {
    CostType type;
    int gold;
    const char* text;
    const char* description;
    int paid;
  };
  // The text keeps 1200 plain but shortens 25000 to 25K. The fireworks row shows its gold and
  // still pays 0.
  const Case cases[] = {
      {CostType::CT_SUNBATH, 1200, "1200", "sunbath", 1200},
      {CostType::CT_FireWork, 25000, "25K", "fireworks", 0},
  };
  // Cash carries over between the cases, so the total is 1200 after the first and must still be
  // 1200 after the second.
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    auto* form = Open<game::GainRevenueUI>("GainRevenueUI", "Default", game::GainRevenueData{c.gold, c.type});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GoldText->text, c.text);
    EXPECT_EQ(form->DecText->text, c.description);
    form->CloseBtn->onClick.Invoke();
    EXPECT_FALSE(IsOpen("GainRevenueUI"));
    // Waits out the flight in both cases, so that cash wrongly paid for the fireworks would have
    // arrived before the check.
    Seconds(1.2);
    expected += c.paid;
    EXPECT_EQ(Global::Instance().Cash(), expected);
  }
  // The fireworks came last, yet the last change is the sunbath's: closing the second pop-up
  // recorded no change, not even one of zero.
  EXPECT_EQ(host.cashChanges.back().type, CostType::CT_SUNBATH);
}

}  // namespace
}  // namespace game_test
