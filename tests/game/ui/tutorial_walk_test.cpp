// A new player through the real start-up chain: the first street is entered, the HUD shows the
// cash, and the tutorial leads from its first step to its last as the game's own events arrive.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "framework/ui/form_service.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/sit_point.h"
#include "game/characters/player.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/ui/guide_ui_form.h"
#include "game/ui/main_form.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"
#include "game/newbie_guide_steps.h"

namespace game {
namespace {

struct TutorialWalk : ::testing::Test {
  void TearDown() override {
    if (app) app->Engine().SetHost(nullptr);
    app.reset();
  }
  template <class T>
  T* Form(const char* name) {
    fw::UIForm* f = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(name));
    return f ? f->LogicAs<T>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  std::vector<int> GuideSteps() const { return NewbieGuideSteps(*host); }
  int Step() const { return Global::Instance().GuideStape(); }
  void Fire(CustomEventType type) {
    EventExtension::Fire(GameEntry::Event(), type, nullptr);
    Frames(1);
  }

  std::unique_ptr<Application> app;
  std::unique_ptr<engine::ScriptedHost> host;
};

TEST_F(TutorialWalk, ANewPlayerIsLedFromTheFirstStepToTheLast) {
  ApplicationOptions o;
  o.inMemoryStore = true;
  o.frameSeconds = 0.1;
  app = std::make_unique<Application>(o);
  ASSERT_TRUE(app->Boot()) << app->Error();
  host = std::make_unique<engine::ScriptedHost>(app->Engine().hostInbox());
  app->Engine().SetHost(host.get());
  ASSERT_TRUE(app->RunUntilGameStarts(600)) << StartupFailure::Message();
  Game* game = app->CurrentGame();
  auto* scene = dynamic_cast<Scene*>(game->GetScene());
  ASSERT_NE(scene, nullptr);
  auto* guide = Form<GuideUIForm>("GuideUIForm");
  auto* main = Form<MainForm>("MainUI");
  ASSERT_NE(guide, nullptr) << "the scene entry opens the tutorial overlay";
  ASSERT_NE(main, nullptr) << "and the main HUD";
  // The loading screen finishes about a second after the street has loaded.
  for (int i = 0; i < 60 && !guide->TutorialMarker(); ++i) Frames(1);
  ASSERT_TRUE(scene->IsCompelted());
  ASSERT_NE(guide->TutorialMarker(), nullptr);
  EXPECT_EQ(Step(), 0);
  const int startCash = Global::Instance().Cash();
  EXPECT_EQ(main->Cash->text, std::to_string(startCash));
  EXPECT_TRUE(main->Content->activeSelf());
  EXPECT_FALSE(main->Cloth->gameObject().activeSelf()) << "no wardrobe during the tutorial";

  // Steps 0 and 1: the first two pads. The marker stands on the pad the street offers.
  engine::Transform* pad = scene->Root()->Find("UnlockPoint");
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(engine::NearlyEqual(guide->TutorialMarker()->targetPos, pad->position()));
  EXPECT_TRUE(CameraManager::Instance().AutoFollow()) << "the camera tours to the pad";
  // Paying a pad announces the unlock (the pads' paying is another part's).
  for (int unlockId : {1001, 1002}) {
    EventExtension::Fire(GameEntry::Event(), CustomEventType::Unlock, nullptr, unlockId, 1);
    Frames(1);
  }
  EXPECT_EQ(Step(), 2);
  Global::Instance().AddCash(-20, CostType::CT_UNLOCKBUILDING);
  Frames(10);
  EXPECT_EQ(main->Cash->text, std::to_string(Global::Instance().Cash())) << "the counter follows spending";

  // Steps 2 to 6, as the pier, the player and the kitchen report them.
  Fire(CustomEventType::GuideFishing);
  EXPECT_EQ(Step(), 3);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideTakeFishing, nullptr);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideTakeFishing, nullptr);
  Frames(1);
  EXPECT_EQ(Step(), 4) << "a second take in the same frame skips nothing";
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GuidePutFishing, nullptr);
  EXPECT_EQ(Step(), 5);
  // The cooking step's marker hides while the player stands at the grill's wok.
  ASSERT_NE(guide->TutorialMarker(), nullptr);
  ASSERT_TRUE(guide->TutorialMarker()->HideCondition);
  EXPECT_FALSE(guide->TutorialMarker()->HideCondition());
  engine::Transform* wok = scene->Root()->Find("GrillKitchen/wok/trigger");
  ASSERT_NE(wok, nullptr);
  Player* chef = scene->GetPlayer();
  ASSERT_NE(chef, nullptr);
  chef->SetPosition(wok->position());
  Frames(3);
  EXPECT_TRUE(guide->TutorialMarker()->HideCondition());
  Fire(CustomEventType::GuideCook);
  EXPECT_EQ(Step(), 6);
  EXPECT_EQ(guide->TutorialMarker(), nullptr);

  // Step 7 points at the dirty seat the guest left; a street without a dirty seat waits without
  // a marker.
  auto* table = scene->Root()->gameObject().GetComponentInChildren<DiningTable>(true);
  SitPointState* seat = table ? table->GetSitPointState(0) : nullptr;
  if (seat) seat->State = CleanState::CS_DIRTY;
  Fire(CustomEventType::GuideEatEnd);
  EXPECT_EQ(Step(), 7);
  EXPECT_EQ(guide->TutorialMarker() != nullptr, seat != nullptr);
  Fire(CustomEventType::GuideClean);
  EXPECT_EQ(Step(), 8);

  // Steps 8 and 9 at the register; its late checkout event does not count past the end.
  Fire(CustomEventType::GuideCashing);
  EXPECT_EQ(Step(), 9);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideCashing, nullptr);
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GuideTakeMoney, nullptr);
  Frames(2);
  EXPECT_EQ(Step(), 10);
  EXPECT_TRUE(guide->Arrows().empty() || !guide->Arrows().count(GuideUIForm::kTutorialMarkerId));
  EXPECT_EQ(GuideSteps(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // With the tutorial over the wardrobe shows.
  EXPECT_TRUE(main->Cloth->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
