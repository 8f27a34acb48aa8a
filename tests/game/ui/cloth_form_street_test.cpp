// The wardrobe's gift on the real start-up chain: taken, worn at once and still worn after a
// restart on the same data folder.
#include <gtest/gtest.h>

#include "engine/store/temp_dir.h"
#include "framework/ui/form_service.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/progress/global.h"
#include "game/ui/cloth_form.h"
#include "game/world/startup_chain.h"

namespace game {
namespace {

// Boots the whole application instead of a single form. The folder belongs to the fixture, so it
// outlasts each Application and a second Start finds what the first one stored.
struct WardrobeStreet : StartupChain {
  void SetUp() override {
    Global::ResetForTests();
    StartupChain::SetUp();
  }
  Scene* Start() {
    // The old application goes before Global is reset and a new one opens the same folder, so
    // nothing reaches the next run through memory.
    app.reset();
    Global::ResetForTests();
    ApplicationOptions o;
    o.dataDir = dir.Path().string();
    app = std::make_unique<Application>(o);
    if (!app->Boot() || !app->RunUntilGameStarts(200)) return nullptr;
    auto* scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
    // Waits at most 60 frames for the scene; it is returned even if still incomplete, and is null
    // if the cast fails.
    for (int i = 0; i < 60 && scene && !scene->IsCompelted(); ++i) app->Frame();
    return scene;
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  ::testing_support::TempDir dir;
};

TEST_F(WardrobeStreet, TheGiftIsWornAtOnceAndAfterARestart) {
  Scene* scene = Start();
  ASSERT_NE(scene, nullptr);
  Global::Instance().SetGuideStape(10);  // past the main tutorial, so a restart keeps the profile
  ASSERT_TRUE(Global::Instance().SkinGuide());
  fw::FormService* ui = GameEntry::UI();
  fw::UIForm* form = ui->GetUIForm(ui->OpenUIForm(AssetUtility::GetUIFormAsset(ClothForm::kFormName), "Default"));
  ASSERT_NE(form, nullptr);
  auto* wardrobe = form->LogicAs<ClothForm>();
  ASSERT_EQ(wardrobe->BigItems().size(), 2u);
  ASSERT_NE(wardrobe->Model(), nullptr) << "the preview comes from the character pools";
  wardrobe->ClickHandle(*wardrobe->BigItems()[0]);
  wardrobe->FreeUnlock();
  // Leaves about 30 frames for the wardrobe to fade out and close by itself.
  Frames(0.5);
  EXPECT_FALSE(ui->HasUIForm(AssetUtility::GetUIFormAsset(ClothForm::kFormName)));
  EXPECT_EQ(scene->GetPlayer()->PrefabName, "Chef_Sailor");

  // The earlier scene pointer dies with its application, so it has to be replaced here.
  scene = Start();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->GetPlayer(), nullptr);
  EXPECT_EQ(scene->GetPlayer()->PrefabName, "Chef_Sailor");
  EXPECT_FALSE(Global::Instance().SkinGuide());
}

}  // namespace
}  // namespace game
