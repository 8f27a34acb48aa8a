// The wonders panel: cards drawn owned or locked for the current street, and paging.
#include "game/ui/wonders_panel.h"

#include <gtest/gtest.h>

#include "framework/core/framework.h"
#include "game/data/stage_rows.h"
#include "game/data/table_test_util.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/ui/main_form.h"
#include "game/ui/register_panel_forms.h"

namespace {

using game::Global;
using game::WondersData;
using game::WondersPanel;

// Opens the real panel over three hand-written wonders and checks what its cards and page buttons
// show. The constructor has to load the tables, the words and the current street, 2, before a test
// opens the panel. A card is owned when a play stored for the current street has a special-play
// row that names the card's wonder. Stored plays and the playing state sit in the Global and
// GamePlayManager singletons, so both are reset before and after each test.
class WondersPanelTest : public game_test::FrameUiTest {
 protected:
  WondersPanelTest() {
    game::RegisterPanelForms();
    Global::ResetForTests();
    game::GamePlayManager::ResetForTests();
    Global::Instance().Link(&Store(), nullptr);
    Global::Instance().SetCurrentSceneId(2);
    fw::Framework::Register(&data.Service());
    // Id Name Words Strage BuffScale1 BuffScale2 BuffScale3 UnlockIcon ShowIcon Price
    data.Load<game::TBWonder>({"1\ta\t4001\t2\t0.05\t0.1\t0.02\tl1\tw1\t50000", "2\tb\t4002\t2\t0.15\t0.2\t0\tl2\tw2\t100",
                               "3\tc\t4003\t2\t0.1\t0.1\t0\tl3\tw3\t100"});
    // Id Describe SpecialPlay Strage CoolingTime Duration TimeScale CookBuffScale BuffScale PointCoolDown Icon
    data.Load<game::TBSpecialPlay>({"7\twonder\t2\t2\t0\t0\t1\t0\t0\t0\tp7", "8\twonder\t1\t2\t0\t0\t1\t0\t0\t0\tp8"});
    // A word's text is its id behind a "w", so a label tells which word it took: "w86" is word 86,
    // and "w4002" comes from the Words column of wonder 2.
    for (int id : {84, 85, 86, 4001, 4002, 4003}) tables.Set("Words", id, "ChineseSimplified", "w" + std::to_string(id));
  }
  ~WondersPanelTest() override {
    // The destructor body runs before the members are destroyed, so the service leaves the
    // framework while `data` still exists.
    fw::Framework::Unregister(&data.Service());
    game::GamePlayManager::ResetForTests();
    Global::ResetForTests();
  }
  WondersPanel* OpenPanel() { return Open<WondersPanel>(WondersPanel::kFormName, "Default"); }
  static bool Shown(const engine::Handle<game::GMButton>& b) { return b->gameObject().activeSelf(); }

  game::testing::Tables data;
};

// Play 7 names wonder 2 and play 8 names wonder 1, both in street 2. Storing 8 for street 1, or
// the unknown 99 for street 2, must therefore unlock nothing.
TEST_F(WondersPanelTest, CardsAreOwnedOnlyByThisStreetsWondersAndShowTheirBonuses) {
  Global::Instance().AddWonders(1, 8);   // another street's wonder
  Global::Instance().AddWonders(2, 99);  // stored data without a row
  WondersPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Cards().size(), 3u);
  for (const WondersData& card : panel->Cards()) {
    EXPECT_FALSE(card.Unlocked) << card.Wonder.Id;
    EXPECT_TRUE(card.Lock->activeSelf());
    EXPECT_EQ(card.FoodText->color, game::ParseHtmlColor(WondersData::BlackcolorName));
    EXPECT_EQ(card.UnlockText->text, "w86");
  }
  // Scales appear as whole percents: 0.05 becomes "5%", and for wonder 2 BuffScale1 0.15 fills
  // FoodText while BuffScale2 0.2 fills OutLineText.
  EXPECT_EQ(panel->Cards()[0].FoodText->text, "5%");
  EXPECT_EQ(panel->Cards()[1].FoodText->text, "15%");
  EXPECT_EQ(panel->Cards()[1].OutLineText->text, "20%");
  EXPECT_EQ(panel->Cards()[1].NameText->text, "w4002");
  EXPECT_TRUE(game::GamePlayManager::Instance().IsPlaying());
  panel->Close(true);
  EXPECT_FALSE(game::GamePlayManager::Instance().IsPlaying());

  Global::Instance().AddWonders(2, 7);
  panel = OpenPanel();
  EXPECT_FALSE(panel->Cards()[0].Unlocked) << "row 8 names wonder 1, but in another street";
  ASSERT_TRUE(panel->Cards()[1].Unlocked);
  EXPECT_FALSE(panel->Cards()[1].Lock->activeSelf());
  EXPECT_EQ(panel->Cards()[1].FoodText->color, game::ParseHtmlColor(WondersData::colorName1));
  EXPECT_EQ(panel->Cards()[1].OutLineText->color, game::ParseHtmlColor(WondersData::colorName2));
}

// Three cards give the page indexes 0, 1 and 2, which stand at 0, 0.5 and 1 on the bar. A scroll
// is over within the 0.6 s runs.
TEST_F(WondersPanelTest, PagingScrollsTheBarAndEveryOpeningStartsAtTheFirstCard) {
  WondersPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->LeftBtn));
  EXPECT_TRUE(Shown(panel->RightBtn));
  panel->Page(1);
  Run(0.6);
  EXPECT_FLOAT_EQ(panel->MoveSlider->value(), 0.5f);
  EXPECT_TRUE(Shown(panel->LeftBtn));
  panel->Page(1);
  Run(0.6);
  EXPECT_FLOAT_EQ(panel->MoveSlider->value(), 1.0f);
  EXPECT_FALSE(Shown(panel->RightBtn));

  // A second click mid-scroll stops the first scroll and starts from where the bar is.
  panel->Page(-1);
  Run(0.2);
  const float mid = panel->MoveSlider->value();
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 1.0f);
  // The first click has already moved the index from 2 to 1, so this one aims at 0 and passes 0.5
  // without stopping.
  panel->Page(-1);
  Step();
  EXPECT_LT(panel->MoveSlider->value(), mid);
  Run(0.6);
  EXPECT_FLOAT_EQ(panel->MoveSlider->value(), 0.0f);
  EXPECT_EQ(panel->PageIndex(), 0);

  // Closes the panel with the scroll to 0.5 half done. The last 0.6 s after reopening would be
  // long enough for a leftover scroll to move the bar.
  panel->Page(1);
  Run(0.2);
  panel->Close(true);
  panel = OpenPanel();
  EXPECT_EQ(panel->PageIndex(), 0);
  EXPECT_FLOAT_EQ(panel->MoveSlider->value(), 0.0f);
  EXPECT_FALSE(panel->Scrolling());
  Run(0.6);
  EXPECT_FLOAT_EQ(panel->MoveSlider->value(), 0.0f) << "the old scroll does not go on";
}

}  // namespace
