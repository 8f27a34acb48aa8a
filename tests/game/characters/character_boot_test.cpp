// The characters on the shipped game: booted headless, the joystick form steers a player made
// from the shipped skin templates, and the wardrobe record picks the skin.
#include <gtest/gtest.h>

#include "character_test_support.h"
#include "engine/store/temp_dir.h"
#include "game/frame/event_extension.h"
#include "engine/transform.h"
#include "framework/ui/form_service.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/ui/joystick_form.h"
#include "kit/joystick/joystick.h"

namespace game {
namespace {

struct CharacterBoot : ::testing::Test {
  ::testing_support::TempDir dir;
  // Declared before player, so even the implicit destruction of the members, which runs in reverse
  // order, would end the player before the application.
  std::unique_ptr<Application> app;
  std::unique_ptr<Player> player;
  void SetUp() override {
    ApplicationOptions o;
    o.dataDir = dir.Path().string();
    app = std::make_unique<Application>(o);
    // The && stops at a failed Boot, so RunUntilGameStarts only runs on a booted application, and
    // either failure prints the startup message. A fatal failure here makes gtest skip the test
    // body but still run TearDown.
    ASSERT_TRUE(app->Boot() && app->RunUntilGameStarts(300)) << StartupFailure::Message();
  }
  // player is null when SetUp failed or the test made none. Otherwise it is destroyed while the
  // application is still alive, and the application goes last.
  void TearDown() override {
    if (player) player->Destroy();
    player.reset();
    app.reset();
  }
  // Gives null both when the UI service is not a FormService and when the form is not open, so
  // callers assert on the result before using it.
  JoystickForm* Form() {
    auto* ui = dynamic_cast<fw::FormService*>(GameEntry::UI());
    fw::UIForm* form = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(JoystickForm::kFormName)) : nullptr;
    return form ? form->LogicAs<JoystickForm>() : nullptr;
  }
  // Assigning over player would free an earlier one without its Destroy call, so a test that makes
  // several destroys and resets each one first.
  void MakePlayer() {
    player = std::make_unique<Player>();
    player->TypeId = kRolePlayer;
    player->Init(nullptr, nullptr);
    player->LoadModel();
  }
};

TEST_F(CharacterBoot, TheJoystickFormSteersThePlayer) {
  JoystickForm* form = Form();
  ASSERT_TRUE(form) << "opened in the Low group on entering the first scene";
  ASSERT_TRUE(form->GetJoystick());
  NpcModule::Instance().Load(1);  // what entering the scene does
  MakePlayer();
  ASSERT_TRUE(player->GetRoot());
  EXPECT_EQ(player->PrefabName, "Chef");
  EXPECT_GT(player->Capacity, 0) << "the player's level row of scene 1";
  EXPECT_GT(player->Speed(), 0);
  // The lambda reads the member each time it is called, so it follows whatever player the fixture
  // holds at that moment.
  CharacterWorld::Current().currentPlayer = [this] { return player.get(); };
  form->GetJoystick()->Hold({0, 1});
  // One frame passes with the stick held before z0 is read, so the distance covers only the 30
  // frames that follow.
  app->Frame();
  float z0 = player->GetRoot()->position().z;
  for (int i = 0; i < 30; ++i) app->Frame();
  // The bound is loose: 0.5 over 30 frames asks for about 0.017 units a frame along +z, the
  // direction the stick is held in.
  EXPECT_GT(player->GetRoot()->position().z, z0 + 0.5f);
  EXPECT_EQ(player->GetCurrentActionName(), "Run");
  form->GetJoystick()->Release();
  app->Frame();
  EXPECT_EQ(player->GetCurrentActionName(), "Idle");
}

TEST_F(CharacterBoot, TheWardrobeRecordPicksTheSkin) {
  struct Case {
    const char* stored;
    const char* skin;
  };
  for (Case c : {Case{R"({"CurrentSkinId":10002,"UnlockId":[10002],"AdDic":{}})", "Chef_Sailor"},
                 Case{R"({"CurrentSkinId":99999})", "Chef"}, Case{"", "Chef"}}) {
    SCOPED_TRACE(c.stored);
    // The record has to be stored before MakePlayer, because the skin is chosen while the player
    // is being made.
    Global::Instance().SetStringCache("SkinData", c.stored);
    MakePlayer();
    EXPECT_EQ(player->PrefabName, c.skin);
    EXPECT_EQ(player->Model()->name(), c.skin);
    player->Destroy();
    player.reset();
  }
}

// The test raises inCall only around Take or Put, and each handler copies it. An event handled
// inside the call is recorded with true, one that arrives during a later frame with false.
struct GuideEars {
  std::vector<std::pair<CustomEventType, bool>> heard;  // id, delivered inside the call
  bool inCall = false;
  void OnTake(const void*, const GameEventBase&) { heard.emplace_back(CustomEventType::GuideTakeFishing, inCall); }
  void OnPut(const void*, const GameEventBase&) { heard.emplace_back(CustomEventType::GuidePutFishing, inCall); }
};

TEST_F(CharacterBoot, TutorialStepsHearTheFirstTakeAndPut) {
  NpcModule::Instance().Load(1);
  MakePlayer();
  GuideEars ears;
  // ears is a local, so the same object and handler pairs are unsubscribed at the end of the test,
  // before it goes out of scope.
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::GuideTakeFishing, &ears, &GuideEars::OnTake);
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::GuidePutFishing, &ears, &GuideEars::OnPut);
  testing::FakeBuilding pier;
  pier.stock = {1001};
  Global::Instance().SetGuideStape(3);
  ears.inCall = true;
  player->Take(pier);
  // Lowered before the frame runs, so a take event that was only queued is recorded with false.
  ears.inCall = false;
  app->Frame();
  Global::Instance().SetGuideStape(4);
  testing::FakeBuilding kitchen;
  kitchen.id = 2;
  ears.inCall = true;
  player->Put(kitchen);
  ears.inCall = false;
  app->Frame();
  // Comparing the whole vector also proves that each event came exactly once and in this order.
  EXPECT_EQ(ears.heard, (std::vector<std::pair<CustomEventType, bool>>{{CustomEventType::GuideTakeFishing, false},
                                                                       {CustomEventType::GuidePutFishing, true}}))
      << "the take is queued, the put delivered at once";
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::GuideTakeFishing, &ears, &GuideEars::OnTake);
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::GuidePutFishing, &ears, &GuideEars::OnPut);
}

}  // namespace
}  // namespace game
