// The customer reviews screen drawn from the scene's mood counters.
#include "game/ui/comment_box_ui.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/core/framework.h"
#include "game/data/item_rows.h"
#include "game/data/table_test_util.h"
#include "game/data/text_rows.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/progress/emotion_module.h"
#include "game/ui/register_panel_forms.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"

namespace {

using game::CommentBoxUI;
using game::CommentScore;
using game::EmotionModule;

TEST(CommentScoreTest, ScoreStarsShareAndCardMixFollowTheCounters) {
  struct Case {
    int g, b, a;
    std::string score;
    std::array<float, 5> stars;
    float goods;
    int cards, good, bad;
  };
  // The expected scores fit an average of 5 for a good, 3 for a bored and 1 for an angry customer:
  // 10, 5 and 5 give (50 + 15 + 5) / 20 = 3.5. With no good review one is assumed, so four angry
  // customers give (5 + 4) / 5 = 1.8. A star beyond the full ones is half filled for a remainder
  // of .5 or .8, and empty for .3.
  const Case cases[] = {
      {0, 0, 0, "5.0", {1, 1, 1, 1, 1}, 100, 1, 1, 0},
      {10, 5, 5, "3.5", {1, 1, 1, 0.5f, 0}, 50, 10, 5, 5},
      {1, 0, 2, "2.3", {1, 1, 0, 0, 0}, 33, 3, 1, 2},
      {0, 0, 4, "1.8", {1, 0.5f, 0, 0, 0}, 20, 5, 1, 4},  // no good review reads as one
  };
  for (const Case& c : cases) {
    const CommentScore s = CommentScore::Of(c.g, c.b, c.a);
    SCOPED_TRACE(c.score);
    EXPECT_EQ(s.ScoreText(), c.score);
    EXPECT_EQ(s.StarFills(), c.stars);
    EXPECT_FLOAT_EQ(s.goods, c.goods);
    // Ten is the upper limit: 20 reviews still give 10 cards, while 3 reviews give 3.
    const CommentScore::Mix mix = s.Cards(10);
    EXPECT_EQ(mix.count, c.cards);
    EXPECT_EQ(mix.good, c.good);
    EXPECT_EQ(mix.bad, c.bad);
  }
}

// Sets the mood counters by hand and opens the screen on small tables. The counters, the scene
// links and the spawner are process-wide, so the destructor puts them back.
class CommentBoxTest : public game_test::FrameUiTest {
 protected:
  CommentBoxTest() {
    game::RegisterPanelForms();
    EmotionModule::ResetForTests();
    fw::Framework::Register(&data.Service());
    tables.Set("Const", 38, "Value", "10");
    // The bar in a text marks where the number goes: "served |" is shown as "served 3".
    tables.Set("Words", 10002, "ChineseSimplified", "served |");
    tables.Set("Words", 10004, "ChineseSimplified", "good |%");
    for (int id = 5001; id <= 5006; ++id) tables.Set("Words", id, "ChineseSimplified", "c" + std::to_string(id));
    // Three good comments, three bad.
    data.Load<game::TBEvaluate>({"1\t5001\t1", "2\t5002\t1", "3\t5003\t1", "4\t5004\t0", "5\t5005\t0", "6\t5006\t0"});
    data.Load<game::TBNpcBase>({"1\tman\tx\tGuest\t101\t2.5\t1|3"});
    data.Load<game::TBCharacterPrefab>({"101\tGuest\tGuest_Man\thead_man01"});
  }
  ~CommentBoxTest() override {
    fw::Framework::Unregister(&data.Service());
    EmotionModule::ResetForTests();
    game::SceneLinks::Reset();
    game::SpawnerManager::Instance().Shut();
  }
  // Call this before OpenBox, since the score and the cards are drawn from the counters at
  // opening. Only the customer total is followed afterwards.
  void Counters(int g, int b, int a, int total = 0) {
    EmotionModule& m = EmotionModule::Instance();
    m.GoodComments = g;
    m.BoringNum = b;
    m.AngryNum = a;
    m.TotalCustomers = total;
  }
  // The spawner offers customer kind 1.
  void CustomerKindOne() {
    guests.Id = 7;
    guests.GuestNum = 5;
    guests.GuestID = "1";
    // The link returns a pointer to a member of this fixture whatever id is asked for, so it must
    // be reset before the fixture goes.
    game::SceneLinks::Current().unlockRow = [this](int) { return &guests; };
    game::SpawnerManager::Instance().RefreshNpc(7);
    // Checks the setup itself: kind 1 leads through its row to prefab 101, whose icon head_man01
    // the cards are expected to show.
    ASSERT_EQ(game::SpawnerManager::Instance().GetCustomerIds(), std::vector<int>{1});
  }
  CommentBoxUI* OpenBox() { return Open<CommentBoxUI>(CommentBoxUI::kFormName, "Default"); }

  game::testing::Tables data;
  game::TBUnlockBase guests;
};

TEST_F(CommentBoxTest, AnEmptySceneReadsAsOneGoodReviewOnAFacelessCard) {
  Counters(0, 0, 0);
  CommentBoxUI* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ScoreText->text, "5.0");
  for (const auto& star : box->Stars()) {
    ASSERT_TRUE(star);
    EXPECT_FLOAT_EQ(star->fillAmount, 1);
  }
  EXPECT_FLOAT_EQ(box->GoodSlider->value(), 1);
  EXPECT_EQ(box->GoodText->text, "good 100%");
  // With all counters at zero the screen assumes one good review, hence one card and 100%.
  ASSERT_EQ(box->Cards().size(), 1u);
  EXPECT_TRUE(box->Cards()[0].IsGood);
  EXPECT_EQ(box->Cards()[0].IconName, "") << "no customer kind to draw a face from";
  EXPECT_EQ(box->Cards()[0].Icon->sprite, "");
}

TEST_F(CommentBoxTest, CardsMixGoodAndBadWithoutRepeatingACommentWhileUnusedOnesRemain) {
  CustomerKindOne();
  Counters(10, 5, 5);
  CommentBoxUI* box = OpenBox();
  ASSERT_NE(box, nullptr);
  Step();  // the faces load
  EXPECT_EQ(box->ScoreText->text, "3.5");
  EXPECT_EQ(box->GoodText->text, "good 50%");
  ASSERT_EQ(box->Cards().size(), 10u);
  int good = 0;
  std::multiset<int> ids;
  for (const game::CommentData& card : box->Cards()) {
    good += card.IsGood;
    ids.insert(card.DecID);
    EXPECT_EQ(card.IconName, "head_man01");
    EXPECT_EQ(card.Icon->sprite, "Assets/GameAssets/UI/UIAtlas/ArchivesIcon/head_man01.png");
    EXPECT_TRUE(card.Entity->activeSelf());
  }
  EXPECT_EQ(good, 5);
  // Three comments of each kind: every one used once, the other four cards get id 0.
  for (int id = 5001; id <= 5006; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
  // Ten cards are five good and five bad. Each kind has three comments, so two cards of each kind
  // are left without one, 2 + 2 = 4.
  EXPECT_EQ(ids.count(0), 4u);

  box->Close(true);
  EXPECT_TRUE(box->Cards().empty());
  box = OpenBox();
  // Still 10 and not 20: cards of the earlier opening must not pile up.
  EXPECT_EQ(box->Cards().size(), 10u) << "drawn afresh";
}

TEST_F(CommentBoxTest, TheCustomerCountFollowsWhileOpenAndItsTimerEndsAtClose) {
  Counters(1, 0, 2, 3);
  CommentBoxUI* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ScoreText->text, "2.3");
  EXPECT_EQ(box->GoodText->text, "good 33%");
  Step();
  EXPECT_EQ(box->ComeText->text, "served 3");
  EmotionModule::Instance().TotalCustomers = 4;
  // The counter was changed without telling the form, so the new text can only come from its
  // timer, which has to fire within 1.1 seconds.
  Run(1.1);
  EXPECT_EQ(box->ComeText->text, "served 4");
  // The timer's id is taken before closing, so the check below does not depend on what the form
  // keeps afterwards.
  const int timer = box->CountTimer();
  box->Close(true);
  EXPECT_FALSE(game::TimerManager::Instance().HasTimer(timer));
  EmotionModule::Instance().TotalCustomers = 9;
  Run(1.1);
  // The total is 9 by now, but the text stays at the last value shown while the screen was open.
  EXPECT_EQ(box->ComeText->text, "served 4");
}

}  // namespace
