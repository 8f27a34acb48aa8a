// The lighthouse of the second street through the real start-up: pad 2001 reveals it, its pay pad
// takes the price in twentieths and makes it owned with its bonuses, the staged unlock shows it
// built, and its own pad opens the wonders panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/animator.h"
#include "kit/haptics/haptics.h"
#include "framework/setting/setting_component.h"
#include "framework/ui/form_service.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/revenue_plus_module.h"
#include "game/ui/wonders_panel.h"
#include "game/world/wonder_unlock_point.h"
#include "game/world/wonders.h"
#include "startup_chain.h"

namespace game {
namespace {

// Runs the started game frame by frame. Both streets use the same Scene object, so a pointer
// obtained before a switch is still used after it, and SceneId tells which street it shows.
struct WondersStreet : StartupChain {
  // Each test starts from a new profile and new scene managers.
  void SetUp() override {
    // These singletons outlive a test, so they are reset before the start-up chain runs and builds
    // on them.
    Global::ResetForTests();
    GamePlayManager::ResetForTests();
    RevenuePlusModule::ResetForTests();
    StartupChain::SetUp();
  }
  // Time is counted in frames of 1/60 s: Frames(0.5) is about 30 frames.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  // The second street with its first pad bought, entered from the first.
  Scene* Seaside() {
    Scene* scene = BootIntoFirstStreet();
    if (!scene) return nullptr;
    Frames(0.3);
    // The purchase is saved before the switch, so that entering street 2 finds pad 2001 already
    // bought.
    LockingData seaside(2);
    seaside.AddUnlock(2001);
    seaside.Save();
    Global::Instance().AddUnlockScene(2);
    app->CurrentGame()->SwitchScene(2, false);
    return Settle(*scene);
  }
  // Gives the scene up to 120 frames to complete, then a little more for what starts after that.
  // Returns null if it never completes, which callers must check before using the result.
  Scene* Settle(Scene& scene) {
    for (int i = 0; i < 120 && !scene.IsCompelted(); ++i) app->Frame();
    Frames(0.3);
    return scene.IsCompelted() ? &scene : nullptr;
  }
  // Leaves and enters the same street within one run, reloading its saved progress in between as a
  // fresh entry needs it.
  Scene* EnterAgain(Scene& scene) {
    scene.OnLeave();
    app->CurrentGame()->InitLockingData(scene.SceneId);
    scene.OnEnter();
    return Settle(scene);
  }
  // Places the player there at once, without walking; the pad reacts only in the frames run
  // afterwards.
  void StandOn(Scene& scene, const char* path) {
    scene.GetPlayer()->SetPosition(At(scene, path)->transform().position());
  }
  // Gives 0 if the wonder has no row.
  int LighthousePrice() const {
    const TBWonder* row = WonderRowOf(WonderUnlockPoint::kWonderPlay);
    return row ? static_cast<int>(row->Price) : 0;
  }
  bool PanelOpen() const { return GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset(WondersPanel::kFormName)); }
};

TEST_F(WondersStreet, PayingTheLighthouseOwnsItWithItsBonusesAndItsPadOpensThePanel) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(Shown(*scene, "wonders")) << "pad 2001 opens the wonder play";
  ASSERT_TRUE(Shown(*scene, "wonders/WonderUnlockPoint"));
  EXPECT_FALSE(Shown(*scene, "wonders/OpenUiFromTrriger"));
  EXPECT_FALSE(Shown(*scene, "wonders/Wonder"));
  auto* pad = At(*scene, "wonders/WonderUnlockPoint")->GetComponent<WonderUnlockPoint>();
  const int price = pad->NeedMoney();
  ASSERT_EQ(price % 20, 0) << "the shipped price is whole twentieths";
  ASSERT_GT(price, 0);

  // Adding the difference sets the cash to an exact amount, whatever start-up granted. The 10000
  // on top must remain at the end, which shows that the pad takes no more than its price.
  Global::Instance().AddCash(price + 10000 - Global::Instance().Cash(), CostType::None);
  StandOn(*scene, "wonders/WonderUnlockPoint");
  Frames(0.9);
  EXPECT_EQ(pad->CurrentMoney(), 0) << "a second of standing first";
  // About 1.15 s of standing in all: paying has begun, and each amount seen so far must be a whole
  // number of steps.
  Frames(0.25);
  EXPECT_GT(pad->CurrentMoney(), 0);
  EXPECT_EQ(pad->CurrentMoney() % (price / 20), 0) << "twentieths of the price";
  // Read from the store itself, with -1 as default, so a missing key cannot pass for an amount.
  EXPECT_EQ(GameEntry::Setting()->Store()->GetInt(WonderUnlockPoint::StoreKey(2), -1), pad->CurrentMoney())
      << "each step's payment is stored with the cash";
  // Some 1.65 s in all, enough for the wait and all twenty steps.
  Frames(0.5);
  EXPECT_EQ(Global::Instance().Cash(), 10000);
  EXPECT_TRUE(Global::Instance().HasWonder(2, 7));
  EXPECT_EQ(GameEntry::Setting()->Store()->GetString("PlayerWonders", ""), R"({"2":[7]})");
  // A bonus of 5 % on a multiplier of 1. Applied twice it would be at least 1.10, so the same
  // check later also rules out a second application.
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.05f);
  EXPECT_FALSE(Shown(*scene, "wonders/WonderUnlockPoint")) << "the paid pad hides";
  EXPECT_FALSE(scene->GetPlayer()->InTrade);
  EXPECT_TRUE(GamePlayManager::Instance().IsPlaying()) << "the camera goes to the wonder";

  Frames(1.2);
  EXPECT_TRUE(Shown(*scene, "wonders/Wonder"));
  EXPECT_EQ(At(*scene, "wonders/Wonder")->GetComponent<engine::Animator>()->currentState(), "Wonder");
  EXPECT_TRUE(Shown(*scene, "wonders/OpenUiFromTrriger"));
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.05f) << "the staging adds no second bonus";
  // Lets the staged unlock run out, since the pad for the panel is tried only after it.
  Frames(5);
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());

  StandOn(*scene, "wonders/OpenUiFromTrriger");
  Frames(1);
  ASSERT_TRUE(PanelOpen());
  fw::UIForm* form = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(WondersPanel::kFormName));
  const auto& cards = form->LogicAs<WondersPanel>()->Cards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_TRUE(cards[0].Unlocked) << "the lighthouse";
  EXPECT_FALSE(cards[1].Unlocked);
  form->LogicAs<WondersPanel>()->Close(true);

  // Every entry applies the bonuses once more on multipliers reset to 1.
  scene = EnterAgain(*scene);
  ASSERT_NE(scene, nullptr);
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.05f);
  EXPECT_TRUE(Shown(*scene, "wonders/Wonder"));
  EXPECT_FALSE(Shown(*scene, "wonders/WonderUnlockPoint"));
}

TEST_F(WondersStreet, WithoutItsCameraThePaidWonderIsStillOwnedAndShowsAtTheNextEntry) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  engine::GameObject* camera = nullptr;
  // Climbs from the wonders object towards the root and tries the camera's path under each
  // ancestor, stopping at the first hit. If that finds nothing, the lookup below goes by the name
  // AllCameras instead.
  for (engine::Transform* t = At(*scene, "wonders")->transform().parent(); t && !camera; t = t->parent())
    if (engine::Transform* c = t->Find("AllCameras/WonderCamera")) camera = &c->gameObject();
  if (!camera)
    if (engine::GameObject* cams = engine::GameObject::Find("AllCameras"))
      if (engine::Transform* c = cams->transform().Find("WonderCamera")) camera = &c->gameObject();
  ASSERT_NE(camera, nullptr);
  // With its camera inactive the staged unlock cannot be relied on, so what is checked next has to
  // come from the payment itself.
  camera->SetActive(false);
  Global::Instance().AddCash(LighthousePrice() - Global::Instance().Cash(), CostType::None);
  StandOn(*scene, "wonders/WonderUnlockPoint");
  Frames(2);
  EXPECT_EQ(Global::Instance().Cash(), 0);
  EXPECT_TRUE(Global::Instance().HasWonder(2, 7));
  // The bonus is in force before the street is entered again, so it does not wait for the wonder
  // to be shown.
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.05f);
  scene = EnterAgain(*scene);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(Shown(*scene, "wonders/Wonder"));
  EXPECT_TRUE(Shown(*scene, "wonders/OpenUiFromTrriger"));
}

TEST_F(WondersStreet, TheSecondStreetsBoardShowsTheSeafoodSignAndThePricesOfItsFirstPad) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(Shown(*scene, "MenuBoard/Seafood_Board")) << "the seafood kitchen came with pad 2001";
  EXPECT_FALSE(Shown(*scene, "MenuBoard/BeerBoard")) << "the beer needs the cut table and the brewery";
  EXPECT_FALSE(Shown(*scene, "MenuBoard/Salmon_Board"));
  // Pad 2001 sets beer 50 and salmon 60: only those drawings are up on their signs.
  EXPECT_TRUE(At(*scene, "MenuBoard/BeerBoard/50")->activeSelf());
  EXPECT_FALSE(At(*scene, "MenuBoard/BeerBoard/55")->activeSelf());
  EXPECT_TRUE(At(*scene, "MenuBoard/Salmon_Board/60")->activeSelf());
  EXPECT_FALSE(At(*scene, "MenuBoard/Salmon_Board/85")->activeSelf());
}

TEST_F(WondersStreet, ThreeHundredCashPaysThreeHundredThenTheMarkAndOnePulsePerVisit) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  auto* pad = At(*scene, "wonders/WonderUnlockPoint")->GetComponent<WonderUnlockPoint>();
  Global::Instance().AddCash(300 - Global::Instance().Cash(), CostType::None);
  auto& haptics = kit::Haptics::Of(app->Engine());
  // Drops pulses from start-up and entry, so only those caused by the pad are counted.
  haptics.Clear();
  // Counts pulses of type 7 only; others may occur without upsetting the test.
  auto rigid = [&] {
    return std::count_if(haptics.pulses().begin(), haptics.pulses().end(), [](const kit::HapticPulse& p) { return p.type == 7; });
  };
  StandOn(*scene, "wonders/WonderUnlockPoint");
  Frames(2);
  EXPECT_EQ(pad->CurrentMoney(), 300);
  EXPECT_EQ(Global::Instance().Cash(), 0);
  EXPECT_TRUE(Shown(*scene, "wonders/WonderUnlockPoint/TipsCanvas/NotEnoughImage"));
  // Two seconds on the pad, most of them without cash, give a single pulse and not one per frame.
  EXPECT_EQ(rigid(), 1);
  // Off the pad and on again, still without cash: one more pulse.
  scene->GetPlayer()->SetPosition(At(*scene, "wonders/WonderUnlockPoint")->transform().position() + engine::Vec3{0, 0, -4});
  // Time for the pad to notice that the player has left; that ends the visit and clears the mark.
  Frames(0.5);
  EXPECT_FALSE(Shown(*scene, "wonders/WonderUnlockPoint/TipsCanvas/NotEnoughImage"));
  StandOn(*scene, "wonders/WonderUnlockPoint");
  Frames(2);
  EXPECT_EQ(rigid(), 2);
}

TEST_F(WondersStreet, LeavingTheStreetDuringTheStagedUnlockKeepsTheWonderAndShowsNoTipThere) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  Global::Instance().AddCash(LighthousePrice() - Global::Instance().Cash(), CostType::None);
  StandOn(*scene, "wonders/WonderUnlockPoint");
  // Long enough to pay the full price, but the staged unlock is still under way.
  Frames(1.6);
  ASSERT_TRUE(Global::Instance().HasWonder(2, 7));
  Frames(1.2);  // the camera has reached the wonder; its tip is due in 3 s
  app->CurrentGame()->SwitchScene(1, false);
  ASSERT_NE(Settle(*scene), nullptr);
  // Longer than the 3 s until the tip was due, so anything left running from street 2 would have
  // come up by now.
  Frames(6);
  EXPECT_EQ(scene->SceneId, 1);
  EXPECT_FALSE(GamePlayManager::Instance().IsPlaying());
  app->CurrentGame()->SwitchScene(2, false);
  ASSERT_NE(Settle(*scene), nullptr);
  EXPECT_TRUE(Shown(*scene, "wonders/Wonder"));
  // Coming back applies the bonus from a fresh start: 1.05, not 1.05 on top of the earlier one.
  EXPECT_FLOAT_EQ(RevenuePlusModule::Instance().FoodAdditive, 1.05f);
}

TEST(WonderPad, StepsAreTwentiethsRoundedUpNeverMoreThanTheCashOrTheRest) {
  EXPECT_EQ(WonderUnlockPoint::CostOnce(10000), 500);
  // A twentieth of 1010 is 50.5, which is rounded up to 51.
  EXPECT_EQ(WonderUnlockPoint::CostOnce(1010), 51);
  int due = 1010, steps = 0, last = 0;
  while (due > 0) {
    // Cash of a million never limits the payment here, so only the step and the rest decide: 19
    // steps take 969 and leave 41.
    last = WonderUnlockPoint::PayOf(1'000'000, WonderUnlockPoint::CostOnce(1010), due);
    due -= last;
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(last, 41) << "19 steps of 51, then the rest";
  // Here the cash is the smallest of the three amounts, so all 300 are taken although a step is
  // 500.
  EXPECT_EQ(WonderUnlockPoint::PayOf(300, 500, 10000), 300);
  EXPECT_EQ(WonderUnlockPoint::StoreKey(2), "2_Pelmora.Wonder7");
}

TEST(WonderTip, OnlyBonusesAboveZeroAreAnnounced) {
  TBWonder row;
  row.BuffScale1 = 0.05f;
  row.BuffScale2 = 0.1f;
  EXPECT_EQ(Wonders::BonusLines(row), (std::vector<int>{97, 98}));
  row.BuffScale3 = 0.02f;
  EXPECT_EQ(Wonders::BonusLines(row), (std::vector<int>{97, 98, 99}));
  EXPECT_TRUE(Wonders::BonusLines(TBWonder{}).empty());
}

}  // namespace
}  // namespace game
