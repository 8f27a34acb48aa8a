// The menu board and the comment box on the first street through the real start-up: they come
// with their pads, the board shows the built kitchens' signs and the box's pad opens the comments.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "engine/ui/graphic.h"
#include "framework/ui/form_service.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/progress/global.h"
#include "startup_chain.h"

namespace game {
namespace {

struct StreetPanels : StartupChain {
  void TearDown() override {
    // The engine was given a raw pointer to `host`, so it is cleared while the application still
    // exists. `app` is null when a test ends before booting.
    if (app) app->Engine().SetHost(nullptr);
    StartupChain::TearDown();
  }
  // The street with every pad up to `unlockId` bought, entered afresh.
  Scene* StreetBoughtUpTo(int unlockId) {
    Scene* scene = BootIntoFirstStreet();
    if (!scene) return nullptr;
    // Attached only after the boot, so the journal holds no calls from the start-up itself.
    host = std::make_unique<engine::ScriptedHost>(app->Engine().hostInbox());
    app->Engine().SetHost(host.get());
    Settle(*scene);
    BuyUpTo(*scene, unlockId);
    return scene->IsCompelted() ? scene : nullptr;
  }
  // The developer unlock rewrites the stored progress; the street is then entered again on it.
  void BuyUpTo(Scene& scene, int unlockId) {
    scene.GMUnlockById(unlockId);
    // The order matters: the locking data is set up again between leaving and entering, so the
    // same scene object comes up with the new progress.
    scene.OnLeave();
    app->CurrentGame()->InitLockingData(1);
    scene.OnEnter();
    Settle(scene);
  }
  void Settle(Scene& scene) {
    // Gives up quietly after 60 frames; StreetBoughtUpTo turns an unfinished load into null, while
    // a direct BuyUpTo caller has to check for itself.
    for (int i = 0; i < 60 && !scene.IsCompelted(); ++i) app->Frame();
    Frames(0.1);
  }
  void Frames(double seconds) {
    // Counts nominal frames of a sixtieth of a second, so 0.5 is about thirty frames.
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  int OpenCommentEvents() const {
    int n = 0;
    for (const engine::HostCall& call : host->Journal()) {
      if (call.method != engine::ScriptedHost::kAnalyticsMethod) continue;
      // The comparison adds 1 or 0; an event without an eventId falls back to an empty string and
      // is not counted.
      n += engine::json::Json::parse(call.args.at(0)).value("eventId", "") == "OpenComment";
    }
    return n;
  }
  bool CommentsOpen() const { return GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset("CommentBoxUI")); }

  std::unique_ptr<engine::ScriptedHost> host;
};

TEST_F(StreetPanels, TheBoardComesWithItsPadAndShowsTheBuiltKitchensSigns) {
  Scene* scene = StreetBoughtUpTo(1009);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(Shown(*scene, "Stall")) << "pad 1013 not bought";
  // The scene is entered again, not replaced, so `scene` stays valid after the second purchase.
  BuyUpTo(*scene, 1013);
  ASSERT_TRUE(Shown(*scene, "Stall"));
  EXPECT_TRUE(Shown(*scene, "Stall/Grill_Board"));
  EXPECT_TRUE(Shown(*scene, "Stall/FishBall_Board")) << "grill and fish-ball factory are built";
  EXPECT_TRUE(Shown(*scene, "Stall/Drink_Board"));
  EXPECT_EQ(Shown(*scene, "Stall/PriceTagChinese"), LanguageTool::IsChinese());
  // Together with the line above, this demands exactly one of the two price tags, whichever
  // language is set.
  EXPECT_NE(Shown(*scene, "Stall/PriceTagEnglish"), LanguageTool::IsChinese());
  // Shown is false both for a hidden object and for a path that does not exist.
  EXPECT_FALSE(Shown(*scene, "Stall2")) << "pad 1017 not bought";
}

TEST_F(StreetPanels, TheBoxsPadOpensTheCommentsOncePerVisit) {
  Scene* scene = StreetBoughtUpTo(1017);
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(Global::Instance().IsInGuideStape());
  ASSERT_TRUE(Shown(*scene, "Stall2/CommentBox"));
  ASSERT_TRUE(Shown(*scene, "Stall2/OpenUiFromTrriger"));
  auto* name = At(*scene, "Stall2/OpenUiFromTrriger/TipsCanvas/NameText")->GetComponent<engine::Text>();
  EXPECT_EQ(name->text, LanguageTool::GetLang(10009));

  Player* player = scene->GetPlayer();
  ASSERT_NE(player, nullptr);
  const engine::Vec3 pad = At(*scene, "Stall2/OpenUiFromTrriger")->transform().position();
  player->SetPosition(pad);
  Frames(0.3);
  EXPECT_FALSE(CommentsOpen()) << "half a second of standing";
  // This brings the standing time to about 0.8 seconds; the comments must open somewhere between
  // 0.3 and that.
  Frames(0.5);
  ASSERT_TRUE(CommentsOpen());
  EXPECT_EQ(OpenCommentEvents(), 1);
  // The player stays on the pad for two more seconds, so a pad that opened again while occupied
  // would show up as a second form or a second event.
  Frames(2);
  EXPECT_EQ(GameEntry::UI()->GetUIForms(AssetUtility::GetUIFormAsset("CommentBoxUI")).size(), 1u);
  EXPECT_EQ(OpenCommentEvents(), 1);
}

}  // namespace
}  // namespace game
