// The guest-tax layer as shipped: its bubble pools at start and its two guest events while open.
#include "game/activities/rich_man_tax_form.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/characters/customer.h"
#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/gm_button.h"
#include "game/frame/simple_pool.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::RichManTaxForm;

class RichManTaxLayer : public FrameUiTest {
 protected:
  RichManTaxLayer() {
    game::RegisterRichManTaxForm();
  }
  ~RichManTaxLayer() override {
    ui->CloseAllLoadedUIForms();
  }
  RichManTaxForm* OpenLayer() { return Open<RichManTaxForm>(RichManTaxForm::kFormName, "Low"); }
  // A subscription is looked up by event, receiver and method together, so each event must be
  // paired with its own handler. Any type other than ShowTaxUI is checked against the stomach
  // handler.
  bool Hears(RichManTaxForm* form, CustomEventType type) {
    return type == CustomEventType::ShowTaxUI
               ? EventExtension::IsSubscribed(events, type, form, &RichManTaxForm::OnShowTaxUI)
               : EventExtension::IsSubscribed(events, type, form, &RichManTaxForm::OnShowStomachTaxUI);
  }
};

// In the game the idle bubbles hang with every other pooled copy, under the boot scene's "Pool".
TEST_F(RichManTaxLayer, IdleBubblesHangUnderTheBootScenesPool) {
  // The "Pool" object has to exist before the layer opens, since the layer settles on its pool
  // root while opening. It is inactive here, and the layer must find it all the same.
  engine::GameObject* boot = engine::GameObject::Create("Pool");
  boot->SetActive(false);
  RichManTaxForm* form = OpenLayer();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->PoolRoot(), &boot->transform());
  for (const char* name : {"RichManTax", "StomachTax"}) {
    game::SPool* pool = game::SimplePool::Instance().GetPool(name);
    ASSERT_NE(pool, nullptr) << name;
    engine::GameObject* bubble = pool->Spawn(true);
    ASSERT_NE(bubble, nullptr) << name;
    // A spawned bubble still hangs under the pool root: Spawn by itself does not move it
    // elsewhere.
    EXPECT_EQ(bubble->transform().parent(), &boot->transform()) << name;
    pool->Recycle(bubble);
  }
}

TEST_F(RichManTaxLayer, StartsBothBubblePoolsUnderItsOwnChildWithTheirWidgets) {
  // Capturing starts before the layer opens, so that anything logged while the pools are built is
  // seen by the last check of this test.
  engine::LogCapture log;
  RichManTaxForm* form = OpenLayer();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->PoolRoot(), nullptr);
  EXPECT_EQ(form->PoolRoot()->parent(), &form->transform()) << "no boot scene: the form's own child";
  // The check is on the whole hierarchy: an inactive root hides the bubbles under it whatever
  // their own active flags say.
  EXPECT_FALSE(form->PoolRoot()->gameObject().activeInHierarchy()) << "idle bubbles are not drawn";

  struct Case {
    const char* pool;
    int maxIdle;
    bool showsMoney;
  };
  for (const Case& c : {Case{"RichManTax", 10, true}, Case{"StomachTax", 3, false}}) {
    SCOPED_TRACE(c.pool);
    game::SPool* pool = game::SimplePool::Instance().GetPool(c.pool);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->MaxSize(), c.maxIdle);
    // The idle count has to be read before Spawn, which takes a bubble out of the pool.
    ASSERT_EQ(pool->IdleCount(), 1u) << "one made ahead";
    engine::GameObject* bubble = pool->Spawn(true);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().parent(), form->PoolRoot());
    EXPECT_NE(bubble->transform().Find("progressbg/time"), nullptr);
    EXPECT_NE(bubble->transform().Find("progressbg/progress"), nullptr);
    engine::Transform* button = bubble->transform().Find("qipao");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->gameObject().GetComponent<game::GMButton>(), nullptr);
    // This compares presence with the expected flag, so it also fails if a stomach bubble gains a
    // money label.
    EXPECT_EQ(bubble->transform().Find("money/Text") != nullptr, c.showsMoney);
    pool->Recycle(bubble);
  }
  EXPECT_FALSE(form->OffsetGo->activeSelf()) << "the templates stay hidden";
  EXPECT_FALSE(form->StomachGo->activeSelf());
  // The message with front() is evaluated when the check fails, which is when there is at least
  // one line to show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(RichManTaxLayer, ListensToSeatedGuestsOnlyWhileOpen) {
  engine::LogCapture log;
  RichManTaxForm* form = OpenLayer();
  ASSERT_NE(form, nullptr);
  for (CustomEventType type : {CustomEventType::ShowTaxUI, CustomEventType::ShowStomachTaxUI}) {
    EXPECT_TRUE(Hears(form, type)) << static_cast<int>(type);
    // The cast gives the null its Customer pointer type, so the event has the right kind of
    // parameter but no guest. Each of the two events is expected to log one line, which makes the
    // 2 checked below.
    EventExtension::Fire(events, type, this, static_cast<game::Customer*>(nullptr));
  }
  Step();
  EXPECT_TRUE(form->Taxes().empty()) << "an event without its guest makes no bubble";
  EXPECT_EQ(log.Lines().size(), 2u);

  ui->CloseUIForm(ui->GetUIForm(game::AssetUtility::GetUIFormAsset(RichManTaxForm::kFormName)));
  Step();
  for (CustomEventType type : {CustomEventType::ShowTaxUI, CustomEventType::ShowStomachTaxUI})
    EXPECT_FALSE(Hears(form, type)) << static_cast<int>(type);
  // No check follows: the event is fired with the layer closed, and the test just has to get
  // through the next frame.
  EventExtension::Fire(events, CustomEventType::ShowTaxUI, this, static_cast<const void*>(nullptr));
  Step();
}

}  // namespace
}  // namespace game_test
