// The handbook on the first street through the real start-up: a bought pad and a take earn
// entries whose cards pop up, and the book shows them.
#include <gtest/gtest.h>

#include "framework/setting/setting_component.h"
#include "framework/ui/form_service.h"
#include "game/characters/character_world.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/language_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/ui/illustrated_handbook_tip_ui.h"
#include "game/ui/illustrated_handbook_ui.h"
#include "game/world/register_world.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"
#include "game/world/world_services.h"
#include "kit/camera/register_camera.h"

namespace game {
namespace {

// Owns the application for one test. Form and Frames both need it booted, so they may be called
// only after the test has created it.
struct HandbookStreet : ::testing::Test {
  // The component and service registrations are made before the application exists, because the
  // boot and the first scene rely on them.
  void SetUp() override {
    kit::RegisterCameraComponents();
    RegisterWorldComponents();
    RegisterWorldServices();
  }
  void TearDown() override {
    app.reset();
  }
  // Gives the logic object of an open form, or null while no form of that name is open, which lets
  // a test check that a card has not appeared yet.
  template <class T>
  T* Form(const char* name) {
    fw::UIForm* form = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(name));
    return form ? form->LogicAs<T>() : nullptr;
  }
  // Runs one frame for each 1/60 s and rounds up, so the time asked for has passed at the end: 0.1
  // s takes at least 6 frames.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  std::unique_ptr<Application> app;
};

TEST_F(HandbookStreet, APierPadAndAFishTakeEarnEntriesThatPopUpAndShowInTheBook) {
  ApplicationOptions o;
  // The settings are kept in memory, so the stored text compared at the end comes from this run
  // alone.
  o.inMemoryStore = true;
  app = std::make_unique<Application>(o);
  ASSERT_TRUE(app->Boot()) << app->Error();
  ASSERT_TRUE(app->RunUntilGameStarts(120)) << StartupFailure::Message();
  auto* scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
  // The game may report its start before the scene has finished loading, so up to 30 more frames
  // are allowed for it.
  for (int i = 0; i < 30 && !scene->IsCompelted(); ++i) app->Frame();
  ASSERT_TRUE(scene->IsCompelted());
  IllustratedHandbookManager& handbook = IllustratedHandbookManager::Instance();
  ASSERT_TRUE(handbook.IsInit());

  // The pier's pad is paid off: its entry waits for the design delay, then its card pops up.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::Unlock, nullptr, 1001, 1);
  app->Frame();
  // Pad 1001 earns entry 1. The entry is queued within a frame, while its card stays away until
  // the delay is over.
  EXPECT_EQ(handbook.Queue(), (std::vector<int>{1}));
  EXPECT_EQ(Form<IllustratedHandbookTipUI>("IllustratedHandbookTipUI"), nullptr);
  Frames(handbook.DelayTime() + 0.1);
  auto* card = Form<IllustratedHandbookTipUI>("IllustratedHandbookTipUI");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->NameText->text, LanguageTool::GetLang(6001));

  // The player takes a fish meanwhile: its card follows the pier's.
  CharacterWorld::Current().handbookUnlock(HandbookUnlock::Get, 1001);
  // The pier's entry stays at the front of the queue while its card is up. The id 1001 is used
  // again here, but as a take it earns entry 11: the kind of unlock and the id together choose the
  // entry.
  EXPECT_EQ(handbook.Queue(), (std::vector<int>{1, 11}));
  card->Close(true);
  // Closing a card opens the next one within the same call, so no frame is run in between. The
  // form is looked up again because the old pointer belongs to the closed card.
  card = Form<IllustratedHandbookTipUI>("IllustratedHandbookTipUI");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->NameText->text, LanguageTool::GetLang(6011));
  card->Close(true);
  EXPECT_TRUE(handbook.IsUnlockIllustratedHandbook());

  GameEntry::UI()->OpenUIForm(AssetUtility::GetUIFormAsset("IllustratedHandbookUI"), "Default");
  auto* book = Form<IllustratedHandbookUI>("IllustratedHandbookUI");
  ASSERT_NE(book, nullptr);
  ASSERT_FALSE(book->Views().empty());
  // Entry 1 is earned, so it shows its name and its sign. The entry after it is not earned and
  // hides its name behind question marks.
  EXPECT_EQ(book->Views()[0].NameText->text, LanguageTool::GetLang(6001));
  EXPECT_TRUE(book->Views()[0].SignEntity->activeSelf());
  EXPECT_EQ(book->Views()[1].NameText->text, "???");
  // The store holds the earned entries under their own ids, 1 and 11, and not under the 1001 that
  // earned them.
  EXPECT_EQ(GameEntry::Setting()->Store()->GetString("Player.IllustratedHandbook", ""), R"({"1":true,"11":true})");
}

}  // namespace
}  // namespace game
