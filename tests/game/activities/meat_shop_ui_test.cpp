// The meat stall's purchase form as shipped: the count between 1 and what may be carried, the
// total against the cash, and one purchase per opening.
#include "game/activities/meat_shop.h"

#include <gtest/gtest.h>

#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/game_event_base.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::MeatParam;
using game::MeatShopUI;

class MeatShopForm : public FrameUiTest {
 protected:
  MeatShopForm() {
    game::RegisterMeatShop();
    game::Global::Instance().Link(&Store(), nullptr);
    EventExtension::Subscribe(events, CustomEventType::BuyMeat, this, &MeatShopForm::Heard);
  }
  ~MeatShopForm() override {
    EventExtension::Unsubscribe(events, CustomEventType::BuyMeat, this, &MeatShopForm::Heard);
    ui->CloseAllLoadedUIForms();
  }
  // Parameter 0 is the item and parameter 1 the count, so three pieces of item 2017 arrive as
  // {2017, 3}.
  void Heard(const void*, const game::GameEventBase& e) {
    bought.push_back({e.GetStructParam<int>(0), e.GetStructParam<int>(1)});
  }
  // Cash is moved by the difference to the balance, so the result holds whatever an earlier case
  // left: going from 450 to 0 adds -450.
  void SetCash(int cash) {
    game::Global& g = game::Global::Instance();
    g.AddCash(cash - g.Cash(), game::CostType::None);
  }
  MeatShopUI* OpenStall(int item, int price, int pending = 0) {
    return Open<MeatShopUI>(MeatShopUI::kFormName, "Dialog", MeatParam{item, price, {}, pending});
  }
  std::vector<std::pair<int, int>> bought;
};

TEST_F(MeatShopForm, TheCountStaysBetweenOneAndTheMost) {
  // Enough cash that it cannot be what stops the count: even 21 pieces at 150 come to 3150.
  SetCash(100000);
  MeatShopUI* form = OpenStall(2017, 150);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->BtnAdd && form->BtnSub && form->BtnBuy && form->CountText && form->Price);
  EXPECT_EQ(form->Num(), 1);
  form->BtnSub->onClick.Invoke();
  EXPECT_EQ(form->Num(), 1) << "never below one";
  // Twenty presses from 1 would reach 21, so the check below works as long as Max() is not above
  // that.
  for (int i = 0; i < 20; ++i) form->BtnAdd->onClick.Invoke();
  EXPECT_EQ(form->Num(), form->Max());
  EXPECT_EQ(form->CountText->text, std::to_string(form->Max()));
  EXPECT_TRUE(form->TitleBeef->activeSelf());
  EXPECT_FALSE(form->TitleChicken->activeSelf());
}

TEST_F(MeatShopForm, TheTotalNeedsTheCashAndReadsInKAboveTenThousand) {
  struct Case {
    int cash, price, count;
    bool canBuy;
    const char* total;
  };
  // Three pieces at 150 cost 450: 449 is one short, and exactly 450 is enough. The last case has
  // no cash at all, yet its count still rises to 3 and the total of 15000 reads "15K".
  for (Case c : {Case{449, 150, 3, false, "450"}, Case{450, 150, 3, true, "450"}, Case{0, 5000, 3, false, "15K"}}) {
    SCOPED_TRACE(c.cash);
    SetCash(c.cash);
    MeatShopUI* form = OpenStall(2018, c.price);
    // The loop starts at 1 because the form opens with a count of 1, so a count of 3 takes two
    // presses.
    for (int i = 1; i < c.count; ++i) form->BtnAdd->onClick.Invoke();
    EXPECT_EQ(form->BtnBuy->interactable, c.canBuy);
    EXPECT_EQ(form->Price->text, c.total);
    EXPECT_TRUE(form->TitleChicken->activeSelf());
    // The next case needs a newly opened form, with its count back at 1 and its own price.
    ui->CloseAllLoadedUIForms();
  }
}

TEST_F(MeatShopForm, BuyingPaysOnceAndAsksTheStallForThePieces) {
  SetCash(1000);
  MeatShopUI* form = OpenStall(2017, 150);
  form->BtnAdd->onClick.Invoke();
  form->BtnAdd->onClick.Invoke();
  form->Buy();
  form->Buy();  // a tap during the close fade
  // 1000 - 3 * 150 = 550, read before any frame runs, so the payment must happen inside Buy. A
  // second payment would leave 100.
  EXPECT_EQ(game::Global::Instance().Cash(), 550);
  Run(1);
  EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{2017, 3}}));
  EXPECT_FALSE(IsOpen(MeatShopUI::kFormName));
}

}  // namespace
}  // namespace game_test
