// The guest-tax bubbles on the shipped layer: the countdown text from the first frame to 0, the
// removal frame, independent bubbles, the rewarded video (also one answered late), a guest that
// has gone, and broken constants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/scripted_host.h"
#include "engine/log.h"
#include "game/activities/rich_man_tax_form.h"
#include "game/activities/tax_ui.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/customer.h"
#include "game/frame/event_extension.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/game_event_base.h"
#include "game/frame/simple_pool.h"
#include "game/progress/guide_manager.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::RichManTaxForm;
using game::TaxUI;

// Runs the bubbles against a scripted host. An event seats a guest, the layer builds a TaxUI for
// it, a tap asks for a video through the ad manager, and the answer is fed in by hand. Results are
// read from the events that come back: `paid` gathers the tips and `markersRemoved` counts removed
// markers.
class GuestTax : public FrameUiTest {
 protected:
  GuestTax() : host(engine.hostInbox()) {
    game::RegisterRichManTaxForm();
    game::SimplePool::ResetForTests();
    game::GuideManager::ResetForTests();
    engine.SetHost(&host);
    // The host must report a loaded advert and the backend must be ready and enabled, so that a
    // tap leads to a pending video.
    host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
    backend.IsInit = true;
    backend.IsRewardAdEnabled = true;
    ads = engine::GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    ads->SetBackend(&backend);
    // Gives the bubbles a life of 20 s, the number behind the waits of 19.8 and 21 s below.
    tables.Set("Const", 15, "Value", "20");
    tables.Set("Const", 32, "Value", "20");
    EventExtension::Subscribe(events, CustomEventType::GotTax, this, &GuestTax::OnGotTax);
    EventExtension::Subscribe(events, CustomEventType::RemoveBubble, this, &GuestTax::OnRemoveBubble);
  }
  ~GuestTax() override {
    // The handlers point into this fixture, so they are detached before it goes; the host is a
    // member too and is taken from the engine for the same reason.
    EventExtension::Unsubscribe(events, CustomEventType::GotTax, this, &GuestTax::OnGotTax);
    EventExtension::Unsubscribe(events, CustomEventType::RemoveBubble, this, &GuestTax::OnRemoveBubble);
    ui->CloseAllLoadedUIForms();
    engine.SetHost(nullptr);
    game::SimplePool::ResetForTests();
    game::GuideManager::ResetForTests();
  }
  void OnGotTax(const void*, const game::GameEventBase& e) { paid.push_back(e.GetStructParam<int>(0)); }
  void OnRemoveBubble(const void*, const game::GameEventBase&) { ++markersRemoved; }

  RichManTaxForm* Layer() { return Open<RichManTaxForm>(RichManTaxForm::kFormName, "Low"); }
  TaxUI& Seat(RichManTaxForm& form, game::Customer& guest, bool stomach) {
    EventExtension::Fire(events, stomach ? CustomEventType::ShowStomachTaxUI : CustomEventType::ShowTaxUI, this,
                         &guest);
    // One frame lets the layer act on the event. The newest bubble is last in the list; the
    // reference returned is valid only until that bubble is removed.
    Step();
    return *form.Taxes().back();
  }
  static std::string TimeText(TaxUI& tax) {
    engine::Transform* t = tax.Bubble()->transform().Find("progressbg/time");
    return t->gameObject().GetComponent<engine::Text>()->text;
  }
  // The tap: a video is asked for and stays pending until the host answers.
  void Tap(TaxUI& tax) { tax.Click(); }
  // Plays the host's part, so an answer can come late or twice.
  void Answer(const char* result) { ads->HandleShowReawrdResult(result); }

  engine::ScriptedHost host;
  game::AdBackendManager backend;
  game::AdManager* ads = nullptr;
  std::vector<int> paid;
  int markersRemoved = 0;
};

TEST_F(GuestTax, TheCountdownShowsFromTheFirstFrameAndEndsAfterItsTime) {
  RichManTaxForm* form = Layer();
  ASSERT_NE(form, nullptr);
  game::Customer guest(game::Customer::kRichManId);
  TaxUI& tax = Seat(*form, guest, false);
  EXPECT_EQ(tax.Duration(), 20);
  EXPECT_EQ(tax.Money(), TaxUI::kDefaultRichManPay) << "no unlock row: the tip stays 1000";
  EXPECT_NE(tax.BubbleId(), -1);
  Step();
  // One frame has already gone from the 20 s, and the text drops the fraction: 19.9 and a bit
  // reads 19s. In the same way less than a second left reads 0s while the bubble is still there.
  EXPECT_EQ(TimeText(tax), "19s");
  Run(19.8);
  EXPECT_EQ(TimeText(tax), "0s");
  ASSERT_EQ(form->Taxes().size(), 1u);
  Run(0.3);  // past 20 s: removed in the frame after
  EXPECT_TRUE(form->Taxes().empty());
  EXPECT_TRUE(paid.empty()) << "nothing is paid on a time-out";
  EXPECT_EQ(markersRemoved, 1);
}

TEST_F(GuestTax, TwoRichMenGetTwoBubblesAndATapPaysTheTipOnce) {
  RichManTaxForm* form = Layer();
  game::Customer first(game::Customer::kRichManId), second(game::Customer::kRichManId);
  TaxUI& a = Seat(*form, first, false);
  // The list owns its bubbles through pointers, so `a` stays valid when this second one is added.
  TaxUI& b = Seat(*form, second, false);
  ASSERT_EQ(form->Taxes().size(), 2u);
  EXPECT_NE(a.BubbleId(), b.BubbleId());
  Tap(b);
  Answer("AdSuccess");
  Answer("AdSuccess");  // a duplicate answer
  Step();
  Step();
  // Two successful answers were given, but only one tip may be paid, and only the tapped bubble
  // goes.
  EXPECT_EQ(paid, std::vector<int>{TaxUI::kDefaultRichManPay});
  ASSERT_EQ(form->Taxes().size(), 1u);
  EXPECT_EQ(form->Taxes().front().get(), &a);
}

TEST_F(GuestTax, ALateVideoResultPaysTheRichManOnceAfterHisBubbleEnded) {
  RichManTaxForm* form = Layer();
  game::Customer guest(game::Customer::kRichManId);
  TaxUI& tax = Seat(*form, guest, false);
  Tap(tax);
  // Outlasts the 20 s life, so `tax` is gone afterwards and must not be used; the payment has to
  // work without the bubble.
  Run(21);  // the bubble times out while the video plays
  EXPECT_TRUE(form->Taxes().empty());
  Answer("AdSuccess");
  Step();
  EXPECT_EQ(paid, std::vector<int>{TaxUI::kDefaultRichManPay});
}

TEST_F(GuestTax, AGoneGuestLeavesTheBubbleInPlaceWithoutItsMarker) {
  RichManTaxForm* form = Layer();
  // Held by a pointer so that the guest can be destroyed while its bubble is still up.
  auto guest = std::make_unique<game::Customer>(game::Customer::kBigEaterId);
  TaxUI& tax = Seat(*form, *guest, true);
  Step();
  guest.reset();
  Step();
  // The bubble notices the loss on the next frame: it drops its marker, shown by the id -1, but
  // stays and can still be tapped.
  EXPECT_EQ(tax.BubbleId(), -1);
  EXPECT_EQ(markersRemoved, 1);
  Tap(tax);
  Answer("AdSuccess");  // turns nobody
  Step();
  EXPECT_TRUE(form->Taxes().empty()) << "a big eater's successful video ends its bubble";
  Run(1);
  EXPECT_EQ(markersRemoved, 1) << "the marker is removed once";
  EXPECT_TRUE(paid.empty());
}

TEST_F(GuestTax, BrokenLifetimesAndTipsAreLoggedAndDefaulted) {
  struct Case {
    const char* value;
    bool logged;
    float expected;
  };
  // Empty, non-numeric, zero and negative texts fall back to 15, the second argument, and are
  // logged; 12 is taken as it stands without a log line.
  for (const Case& c : {Case{"", true, 15}, Case{"abc", true, 15}, Case{"0", true, 15}, Case{"-3", true, 15},
                        Case{"12", false, 12}}) {
    SCOPED_TRACE(c.value);
    tables.Set("Const", 15, "Value", c.value);
    // Created anew for each case, so lines logged by an earlier one are not counted.
    engine::LogCapture log;
    EXPECT_EQ(game::TaxDuration(15, 15), c.expected);
    EXPECT_EQ(!log.Lines().empty(), c.logged);
  }
  engine::LogCapture log;
  EXPECT_EQ(game::TaxTip("2500", 1013), 2500);
  EXPECT_TRUE(log.Lines().empty());
  // A tip must be a whole number: 12.5 is refused rather than cut to 12, and becomes 1000 just as
  // the empty text does. Each refusal logs one line, which makes the two counted below.
  EXPECT_EQ(game::TaxTip("12.5", 1013), 1000);
  EXPECT_EQ(game::TaxTip("", 1013), 1000);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace game_test
