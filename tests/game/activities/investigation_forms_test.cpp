// The investigation forms as shipped: the detective's fee, the hire and collect buttons acting
// once per opening, and the end of the investigation tutorial.
#include "game/activities/investigation_forms.h"

#include <gtest/gtest.h>

#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/game_event_base.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::InvestagationState;

// The fee is five per cent rounded down and the rest is left, so the two parts add up to the sum:
// 1234 gives 61.7, cut to 61, and leaves 1173. At 19 the fee is 0.95 and falls to nothing, while
// 20 is the first sum that costs 1.
TEST(InvestigationSplit, TheDetectiveKeepsFivePercentTruncated) {
  struct Case {
    int stolen, fee, left;
  };
  for (Case c : {Case{1234, 61, 1173}, Case{19, 0, 19}, Case{20, 1, 19}, Case{0, 0, 0}}) {
    game::InvestigationSplit s = game::SplitStolenMoney(c.stolen);
    EXPECT_EQ(s.fee, c.fee) << c.stolen;
    EXPECT_EQ(s.left, c.left) << c.stolen;
  }
}

class InvestigationForms : public FrameUiTest {
 protected:
  InvestigationForms() {
    game::RegisterInvestigationForms();
    EventExtension::Subscribe(events, CustomEventType::DetectiveComing, this, &InvestigationForms::Heard);
    EventExtension::Subscribe(events, CustomEventType::EndInvestigation, this, &InvestigationForms::Heard);
  }
  // Unsubscribing names the same receiver and method as the constructor did, and comes before the
  // forms close, so that an event fired while they close no longer reaches this object.
  // InvestState sits in a singleton that outlives the test, hence the reset.
  ~InvestigationForms() override {
    EventExtension::Unsubscribe(events, CustomEventType::DetectiveComing, this, &InvestigationForms::Heard);
    EventExtension::Unsubscribe(events, CustomEventType::EndInvestigation, this, &InvestigationForms::Heard);
    ui->CloseAllLoadedUIForms();
    game::GamePlayManager::Instance().InvestState = InvestagationState::IS_END;
  }
  // One handler serves both events. Whatever is not DetectiveComing is read as EndInvestigation,
  // with the returned money as its int parameter 0, so a third subscription would need its own
  // branch.
  void Heard(const void*, const game::GameEventBase& e) {
    if (e.EventType() == CustomEventType::DetectiveComing) ++detective;
    else returned.push_back(e.GetStructParam<int>(0));
  }
  int detective = 0;
  std::vector<int> returned;
};

TEST_F(InvestigationForms, HireCallsTheDetectiveOnceAndCloses) {
  auto* form = Open<game::HireReconnoiterUI>(game::HireReconnoiterUI::kFormName, "Dialog");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->BtnHire);
  form->OnHire();
  form->OnHire();  // a tap during the close fade
  Run(1);
  EXPECT_EQ(detective, 1);
  EXPECT_EQ(game::GamePlayManager::Instance().InvestState, InvestagationState::IS_ANIM_PLAY);
  EXPECT_FALSE(IsOpen(game::HireReconnoiterUI::kFormName));
}

TEST_F(InvestigationForms, TheResultPaysTheStolenMoneyLessTheFeeOnceAndEndsTheTutorial) {
  // Both values are set before the form opens, because its texts are checked with no frame in
  // between. The guide step starts at 1 so that the 0 expected later shows a real change.
  game::Global::Instance().ThielfStealMoney = 1234;
  game::Global::Instance().SetInvestigationGuideStep(1);
  auto* form = Open<game::ReconnoiterResultUI>(game::ReconnoiterResultUI::kFormName, "Tip");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Money1 && form->Money2);
  EXPECT_EQ(form->Money1->text, "1173");
  EXPECT_EQ(form->Money2->text, "61");
  form->OnCollect();
  form->OnCollect();
  Run(1);
  // Comparing the whole list checks the amount, 1234 - 61 = 1173, and also that the second
  // OnCollect sent no further event.
  EXPECT_EQ(returned, std::vector<int>{1173});
  EXPECT_EQ(game::GamePlayManager::Instance().InvestState, InvestagationState::IS_END);
  EXPECT_EQ(game::Global::Instance().InvestigationGuideStep(), 0);
  EXPECT_FALSE(IsOpen(game::ReconnoiterResultUI::kFormName));
}

TEST_F(InvestigationForms, TheProgressFormShowsTheTimeLeft) {
  // 75 seconds is one minute and 15 seconds, shown as "01:15"; the text is read after one frame.
  game::Global::Instance().InvestgationLeftTime = 75;
  auto* form = Open<game::ReconnoiterUI>(game::ReconnoiterUI::kFormName, "Dialog");
  ASSERT_NE(form, nullptr);
  Step();
  ASSERT_TRUE(form->LeftTime);
  EXPECT_EQ(form->LeftTime->text, "01:15");
}

}  // namespace
}  // namespace game_test
