// The bot's side screens: when the timing game is pressed, how prices are read, and the real
// timing game and wardrobe played through the one tapper, frame by frame.
#include <gtest/gtest.h>

#include "autoplay/stage_dancer.h"
#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "autoplay/wardrobe_shopper.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/world/startup_chain.h"

namespace autoplay {
namespace {

TEST(AutoplayStagePress, PressesInsideThePerfectWindowOrGoodWhenTheNextStepWouldJumpIt) {
  const engine::Rect perfect{450, 0, 100, 40}, good{340, 0, 320, 40};
  struct Case {
    float cursor, step;
    Press want;
  };
  // The press is read a frame later, the cursor one step on.
  const Case cases[] = {
      {490, 10, Press::Perfect},  // lands in the middle
      {445, 10, Press::Wait},     // lands on the drawn edge: wider than the game judges
      {460, 10, Press::Perfect},
      {500, 0, Press::Wait},      // standing: the last press's verdict shows
      {410, 10, Press::Wait},     // a later press lands in the window
      {270, 150, Press::Good},    // lands short of it, and a frame later beyond it
      {150, 150, Press::Wait},    // lands outside the good window too
      {590, 10, Press::Wait},     // past it: the next sweep
  };
  for (const Case& c : cases) EXPECT_EQ(ChoosePress(c.cursor, c.step, perfect, good), c.want) << c.cursor << " " << c.step;
}

TEST(AutoplayShownAmount, ReadsPricesAsTheGameWritesThem) {
  EXPECT_EQ(ReadShownAmount("950"), 950);
  EXPECT_EQ(ReadShownAmount("12.5K"), 12500);
  EXPECT_EQ(ReadShownAmount("1,200"), 1200);
  EXPECT_EQ(ReadShownAmount("3M"), 3000000);
  EXPECT_FALSE(ReadShownAmount(""));
  EXPECT_FALSE(ReadShownAmount("free"));
  EXPECT_FALSE(ReadShownAmount("12x"));
}

struct PanelsStreet : game::StartupChain {
  bool Open(const char* form) {
    fw::FormService* ui = game::GameEntry::UI();
    return ui && ui->OpenUIForm(game::AssetUtility::GetUIFormAsset(form), "Default") >= 0;
  }
};

// The stage's form as the show opens it: Start, then presses on the cursor as drawn, each verdict
// read from the art that floats up; perfects are most of them.
TEST_F(PanelsStreet, StageDancerPressesOnTheBeatItSees) {
  ASSERT_TRUE(BootIntoFirstStreet());
  app->Engine().SetTimeScale(8);
  Tapper tapper(engine::Input::Of(app->Engine()));
  StageDancer dancer;
  ASSERT_TRUE(Open("StagePlayUI"));
  double now = 0;
  for (int frame = 0; frame < 8 * 60 * 40 / 8; ++frame, now += 8.0 / 60) {
    tapper.Frame();
    dancer.Frame(now, tapper);
    app->Frame();
  }
  const StageTally& t = dancer.Tally();
  EXPECT_EQ(t.shows, 1);
  EXPECT_GE(t.presses, 5);
  EXPECT_EQ(t.perfects + t.goods + t.faults, t.presses) << "every press's verdict seen";
  EXPECT_EQ(t.faults, 0);
  EXPECT_GT(t.perfects, t.presses / 2);
  // Past its time the bot leaves the game.
  for (int frame = 0; frame < 60 * 60 / 8 * 2 && FormOpen("StagePlayUI"); ++frame, now += 8.0 / 60) {
    tapper.Frame();
    dancer.Frame(now, tapper);
    app->Frame();
  }
  EXPECT_FALSE(FormOpen("StagePlayUI"));
}

}  // namespace
}  // namespace autoplay
