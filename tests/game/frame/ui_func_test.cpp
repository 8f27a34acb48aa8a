/*
 * Exercises UIFunc's shortening of cash amounts, its floating tips, its multi-line special tips
 * and its yes/no dialog. The tip tests call UIFunc and then let frames pass, because a tip first
 * waits in the form's queue and only appears, moves and ends as time goes on. The first tip
 * creates the form, so TipForm() is read after such a call. Times are checked a little before and
 * a little after the expected moment, which leaves room for the frame length.
 */
#include "game/frame/ui_func.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/frame/common_dialog_form.h"
#include "game/frame/common_tip_form.h"
#include "game/frame/frame_ui_fixture.h"

namespace {

using game::UIFunc;

TEST(ShiftNumK, Table) {
  struct Case {
    int cash;
    const char* text;
  };
  // Amounts from 10000 are divided by 1000 and cut to two decimals, with trailing zeros dropped:
  // 12345 gives 12.34K and 10500 gives 10.5K. The last two rows fit at most seven significant
  // digits, so 123456.78 becomes 123456.8K and 2147483.64 becomes 2147484K.
  const Case cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10K"},
      {10110, "10.11K"},  // single precision gave 10.1K
      {10500, "10.5K"},
      {12345, "12.34K"},  // truncated, not rounded
      {16050, "16.05K"},  // single precision gave 16.04K
      {99999, "99.99K"},
      {1234567, "1234.56K"},
      {123456789, "123456.8K"},
      {2147483647, "2147484K"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIFunc::ShiftNumK(c.cash), c.text) << c.cash;
  EXPECT_EQ(UIFunc::ShiftNumK(-5), "-5");
}

class TipTest : public game_test::FrameUiTest {
 protected:
  game::CommonTipForm* TipForm() {
    fw::UIForm* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset("CommonTipUI"));
    return form ? form->LogicAs<game::CommonTipForm>() : nullptr;
  }
  // Texts of the tips on screen, in the order they started.
  std::vector<std::string> Showing() {
    std::vector<std::string> out;
    // Dereferences TipForm() directly, so the form must be open. The starting order lets callers
    // take back() as the newest tip.
    for (const auto& tip : TipForm()->UsedTips())
      out.push_back(tip->Find("Text")->gameObject().GetComponent<engine::Text>()->text);
    return out;
  }
};

TEST_F(TipTest, ATipOpensTheTipFormWhenItIsNotOpen) {
  ASSERT_FALSE(IsOpen("CommonTipUI"));
  UIFunc::ShowTip("hello");
  ASSERT_NE(TipForm(), nullptr);
  EXPECT_EQ(TipForm()->uiForm()->Group()->Name(), "Tip");
  EXPECT_EQ(TipForm()->QueuedCount(), 1u);
  Run(0.4);
  EXPECT_EQ(Showing(), std::vector<std::string>{"hello"});
  EXPECT_FLOAT_EQ(TipForm()->mTrans_Content->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0)
      << "the template itself never shows";
}

TEST_F(TipTest, TheSameTextWithinASecondIsDroppedWithItsAction) {
  // This first tip opens the form and gets half a second to leave the queue, so the counts below
  // concern only the tip under test.
  UIFunc::ShowTip("");
  Run(0.5);
  int ranA = 0, ranB = 0;
  UIFunc::ShowTip("same", [&] { ++ranA; });
  Run(0.5);
  UIFunc::ShowTip("same", [&] { ++ranB; });
  EXPECT_EQ(TipForm()->QueuedCount(), 0u) << "the first one has started, the second was dropped";
  Run(3);
  EXPECT_EQ(ranA, 1) << "the dropped call did not replace the pending action";
  EXPECT_EQ(ranB, 0);

  UIFunc::ShowTip("same");
  EXPECT_EQ(TipForm()->QueuedCount(), 1u) << "more than a second later it is taken again";
}

TEST_F(TipTest, DifferentTextsStartMoreThanAThirdOfASecondApartInOrder) {
  Run(0.5);
  UIFunc::ShowTip("a");
  UIFunc::ShowTip("b");
  UIFunc::ShowTip("c");
  std::vector<std::pair<std::string, double>> starts;
  // A start is seen as the queue shrinking across one step; the newest shown text and the engine
  // time are then noted. The cap of 60 steps ends the loop if a tip never starts.
  for (int i = 0; i < 60 && starts.size() < 3; ++i) {
    size_t before = TipForm()->QueuedCount();
    Step();
    if (TipForm()->QueuedCount() < before) starts.emplace_back(Showing().back(), engine.time());
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].first, "a");
  EXPECT_EQ(starts[1].first, "b");
  EXPECT_EQ(starts[2].first, "c");
  EXPECT_GT(starts[1].second - starts[0].second, 0.35);
  // The upper bound allows two frames, as a start can only fall on a step after the 0.35 s have
  // passed.
  EXPECT_LT(starts[1].second - starts[0].second, 0.35 + 2 * kFrame);
  EXPECT_GT(starts[2].second - starts[1].second, 0.35);
}

TEST_F(TipTest, ALaterTipReplacesThePendingActionEvenByNone) {
  Run(0.5);
  int ran = 0;
  UIFunc::ShowTip("A", [&] { ++ran; });
  Run(0.1);
  // The pending action belongs to the form, not to a single tip: B carries none, which wipes out
  // A's before A has ended.
  UIFunc::ShowTip("B");
  Run(4);
  EXPECT_EQ(ran, 0);
}

TEST_F(TipTest, ATipLivesTwoAndAHalfSecondsAndItsCloneIsReused) {
  Run(0.5);
  int ran = 0;
  UIFunc::ShowTip("one", [&] { ++ran; });
  Run(0.1);
  ASSERT_EQ(Showing().size(), 1u);
  engine::Transform* clone = TipForm()->UsedTips().front().Get();
  // The clone is sampled at about 1.4, 1.9 and 2.7 s after the call: at rest, rising, and back in
  // the unused list with the action run.
  Run(1.3);
  EXPECT_FLOAT_EQ(clone->localPosition().y, 0) << "still for 1.5 s";
  Run(0.5);
  EXPECT_GT(clone->localPosition().y, 0);
  Run(0.8);
  EXPECT_TRUE(TipForm()->UsedTips().empty());
  ASSERT_EQ(TipForm()->UnusedTips().size(), 1u);
  EXPECT_EQ(ran, 1);

  UIFunc::ShowTip("two");
  Run(0.1);
  ASSERT_EQ(Showing(), std::vector<std::string>{"two"});
  EXPECT_EQ(TipForm()->UsedTips().front().Get(), clone) << "the clone is reused";
  // The first use left the clone raised, so reuse must put its position back and show it at full
  // alpha.
  EXPECT_FLOAT_EQ(clone->localPosition().y, 0);
  EXPECT_FLOAT_EQ(clone->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(TipTest, ASpecialTipWritesALineEveryTenthAndIsGoneAfterTwoSeconds) {
  Step();
  int ran = 0;
  UIFunc::ShowSpecialTip({"l1", "l2", "l3"}, [&] { ++ran; });
  game::CommonTipForm* form = TipForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->specialMaxDistance(), 740 - static_cast<int>(engine.screenHeight * 0.12));
  ASSERT_EQ(form->SpecialCount(), 1u);
  auto lines = [&] {
    std::vector<std::string> out;
    for (auto* panel : form->gameObject().GetComponentsInChildren<engine::CanvasGroup>(false)) {
      if (panel->gameObject().name() != "SpecialTip") continue;
      for (auto* text : panel->gameObject().GetComponentsInChildren<engine::Text>(false)) out.push_back(text->text);
    }
    return out;
  };
  Step();
  EXPECT_EQ(lines(), std::vector<std::string>{"l1"}) << "the first line at the next timer update";
  Run(0.1);
  EXPECT_EQ(lines().size(), 2u);
  Run(0.1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3"}));
  // With the steps before, this makes about 1.8 s, still inside the panel's two seconds; the next
  // 0.3 s goes past them.
  Run(1.6);
  EXPECT_EQ(form->SpecialCount(), 1u);
  EXPECT_EQ(ran, 0);
  Run(0.3);
  EXPECT_EQ(form->SpecialCount(), 0u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(lines().empty()) << "the panel is destroyed";
}

TEST_F(TipTest, ASpecialTipWithoutLinesStillRisesFadesAndRunsItsAction) {
  int ran = 0;
  UIFunc::ShowSpecialTip({}, [&] { ++ran; });
  EXPECT_EQ(game::TimerManager::Instance().TimerCount(), 0u) << "no endless line timer";
  Run(2.1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(TipForm()->SpecialCount(), 0u);
}

TEST_F(TipTest, ClosingTheTipFormDestroysSpecialPanelsAndPendingLinesMakeNothing) {
  UIFunc::ShowSpecialTip({"a", "b", "c", "d"});
  Step();
  game::CommonTipForm* form = TipForm();
  form->Close(true);
  EXPECT_EQ(form->SpecialCount(), 0u);
  // One second outlasts the remaining tenth-of-a-second line delays, so a line that survived the
  // closing would show up here.
  Run(1);
  EXPECT_TRUE(form->gameObject().GetComponentsInChildren<engine::Text>(true).size() <= 2u)
      << "only the templates' texts are left";
}

TEST_F(TipTest, DialogRunsItsHandlerAndFadesClosed) {
  int yes = 0, no = 0;
  UIFunc::ShowDialog(game::DiaLogType::StagePlay, [&] { ++yes; }, [&] { ++no; });
  fw::UIForm* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset("CommonDialogUI"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Group()->Name(), "Dialog");
  auto* dialog = form->LogicAs<game::CommonDialogForm>();
  Run(0.4);
  engine::PointerEventData e;
  dialog->Btn_Yes->OnPointerClick(e);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(IsOpen("CommonDialogUI")) << "closes after its fade";
  Run(0.4);
  EXPECT_FALSE(IsOpen("CommonDialogUI"));
}

}  // namespace
