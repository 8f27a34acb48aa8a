// The main HUD's timed pieces: detective window, investigation countdown, grasshopper warning,
// fireworks-buff countdown, day-and-night clock.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/ui/hud_test_support.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::GameEntry;
using game::InvestagationState;

// Opens the HUD for each test and replaces the rewarded advert with a recorder. Tests send game
// events, let simulated time run and then read the widgets, the investigation state and the
// timers. Times are chosen just before and just after a limit to pin it down.
class MainFormBanners : public HudTest {
 protected:
  void SetUp() override {
    game::Global::Instance().SetInvestigationGuideStep(0);  // past the investigation tutorial
    form = OpenMain();
    ASSERT_NE(form, nullptr);
    // Instead of playing a video, the hook notes the request and keeps the callback, so a test
    // decides when and with which result the advert ends. It captures this and must not be called
    // after the fixture is gone.
    game::MainFormLinks::Current().showRewardedAd = [this](const std::string& scene, game::ADType type,
                                                           game::MainFormLinks::RewardCallback cb) {
      asked.emplace_back(scene, type);
      pendingAd = std::move(cb);
    };
  }
  template <class... Args>
  void Send(CustomEventType type, Args... args) {
    // Fire queues the event and the frame that follows delivers it. Tests that need the effect
    // before any frame has passed use FireNow instead. The argument types matter, because the
    // receiver reads them back by type.
    EventExtension::Fire(GameEntry::Event(), type, nullptr, args...);
    Frames(1);
  }
  bool ShownW(const engine::GameObject* go) const { return go && go->activeSelf(); }
  // The form was asked for: open where its screen is built, named in the log where it is not
  // (which screens are built depends on what this process has registered so far).
  bool Asked(const engine::LogCapture& log, const std::string& name) const {
    return IsOpen(name) || log.Contains(name);
  }
  game::InvestagationState State() const { return game::GamePlayManager::Instance().InvestState; }

  game::MainForm* form = nullptr;
  // Each advert request in order, as scene and advert type.
  std::vector<std::pair<std::string, game::ADType>> asked;
  // Empty until an advert has been asked for. A test that answers it clears it, so that the next
  // request can be told from the old one.
  game::MainFormLinks::RewardCallback pendingAd;
};

TEST_F(MainFormBanners, TheDetectiveOfferRunsOutAfter120Seconds) {
  game::GamePlayManager::Instance().InvestState = InvestagationState::IS_START;
  Send(CustomEventType::StealSucced);
  EXPECT_TRUE(form->Detective->gameObject().activeSelf());
  EXPECT_TRUE(form->DetectiveWindowOpen());
  // 119.5 s is still inside the offer and one more second makes 120.5 s, so the two checks enclose
  // the limit of 120 s.
  Seconds(119.5, 0.25);
  EXPECT_TRUE(form->Detective->gameObject().activeSelf());
  Seconds(1, 0.25);
  EXPECT_FALSE(form->Detective->gameObject().activeSelf());
  EXPECT_FALSE(form->DetectiveWindowOpen());
  EXPECT_EQ(State(), InvestagationState::IS_END);
}

TEST_F(MainFormBanners, ThePausedGameHoldsTheDetectiveWindow) {
  Send(CustomEventType::StealSucced);
  game.IsPause = true;
  // Longer than the whole 120 s window, so the window would have closed if paused time counted.
  Seconds(130, 0.25);
  EXPECT_TRUE(form->DetectiveWindowOpen());
  game.IsPause = false;
  Seconds(121, 0.25);
  EXPECT_FALSE(form->DetectiveWindowOpen());
}

TEST_F(MainFormBanners, DetectiveVideoSuccessAndFailure) {
  // Counts DetectiveComing over all three rounds. The count of 1 in the success round also shows
  // that the "AdShow" round before it sent none.
  struct Listener {
    int heard = 0;
    void On(const void*, const game::GameEventBase&) { ++heard; }
  } coming;
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::DetectiveComing, &coming, &Listener::On);
  for (const char* result : {"AdShow", "AdSuccess", "AdFail"}) {
    SCOPED_TRACE(result);
    // The rounds share one form, so the state is put back each time. The content must be switched
    // on again too, because the success round hides it before the failure round starts.
    game::GamePlayManager::Instance().InvestState = InvestagationState::IS_START;
    form->Content->SetActive(true);
    Send(CustomEventType::StealSucced);
    form->Detective->onClick.Invoke();
    EXPECT_FALSE(form->DetectiveWindowOpen()) << "the click stops the window whatever the video does";
    ASSERT_TRUE(pendingAd);
    EXPECT_EQ(asked.back(), (std::pair<std::string, game::ADType>{"0", game::ADType::ClickInvestigation}));
    // Read before the answer is given, so that the failure round can demand exactly one more tip.
    size_t tips = TipCount();
    pendingAd(result);
    // Cleared so that the check for a pending advert in the next round proves a new request.
    pendingAd = nullptr;
    Frames(1);
    if (std::string(result) == "AdSuccess") {
      EXPECT_FALSE(form->Content->activeSelf());
      EXPECT_EQ(State(), InvestagationState::IS_ANIM_PLAY);
      EXPECT_EQ(coming.heard, 1);
    } else if (std::string(result) == "AdFail") {
      EXPECT_TRUE(form->Content->activeSelf());
      EXPECT_EQ(State(), InvestagationState::IS_END);
      EXPECT_EQ(TipCount(), tips + 1);
      EXPECT_TRUE(form->Detective->gameObject().activeSelf()) << "the button stays without a window";
    } else {
      // "AdShow" just reports that the video began, so neither the state nor the screen may change
      // yet.
      EXPECT_EQ(State(), InvestagationState::IS_START);
      EXPECT_TRUE(form->Content->activeSelf());
    }
  }
  // The listener is a local object and the event service holds its address, so it must be removed
  // before the test returns.
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::DetectiveComing, &coming, &Listener::On);
}

TEST_F(MainFormBanners, ASceneLoadWithdrawsTheDetectiveOffer) {
  game::GamePlayManager::Instance().InvestState = InvestagationState::IS_START;
  Send(CustomEventType::StealSucced);
  Send(CustomEventType::LoadedResource);
  EXPECT_FALSE(form->Detective->gameObject().activeSelf());
  EXPECT_FALSE(form->DetectiveWindowOpen());
  EXPECT_EQ(State(), InvestagationState::IS_END);
}

TEST_F(MainFormBanners, DuringTheInvestigationTutorialATheftOpensTheHireForm) {
  // Any theft in this step goes to the hire form instead of the timed offer. SetUp chose step 0 to
  // keep the other tests out of this branch.
  game::Global::Instance().SetInvestigationGuideStep(1);
  engine::LogCapture log;
  Send(CustomEventType::StealSucced);
  EXPECT_FALSE(form->Detective->gameObject().activeSelf());
  EXPECT_TRUE(Asked(log, "HireReconnoiterUI"));
}

TEST_F(MainFormBanners, ThirtySecondInvestigationOpensTheResultAtItsThirtiethFiring) {
  // Hidden first, so that the check below shows the event itself bringing the content back.
  form->Content->SetActive(false);
  Send(CustomEventType::StartInvestigation);
  EXPECT_TRUE(form->Content->activeSelf());
  EXPECT_TRUE(form->Investigation->gameObject().activeSelf());
  EXPECT_EQ(State(), InvestagationState::IS_INVEST_ING);
  // The countdown fires 30 times. The first firing takes 30 to 29 at once, so the last one comes
  // 29 s after the start and not 30.
  EXPECT_EQ(game::Global::Instance().InvestgationLeftTime, 29) << "the first firing came at once";
  EXPECT_EQ(form->LeftTime->text, "00:29");
  engine::LogCapture log;
  // 28 more firings fit into 28.5 s, which takes 29 down to 1. The next second brings the last
  // firing and the result form.
  Seconds(28.5);
  EXPECT_EQ(form->LeftTime->text, "00:01");
  EXPECT_FALSE(Asked(log, "ReconnoiterResultUI"));
  Seconds(1);
  EXPECT_EQ(game::Global::Instance().InvestgationLeftTime, 0);
  EXPECT_TRUE(Asked(log, "ReconnoiterResultUI"));
  // Zero when the form opens and one when it is merely named in the log. A second mention would
  // mean that the countdown had fired its end twice.
  EXPECT_LE(log.Count("ReconnoiterResultUI"), 1u);
  Seconds(3);
  EXPECT_LE(log.Count("ReconnoiterResultUI"), 1u) << "the countdown has ended";

  // The collected reward flies to the counter.
  Send(CustomEventType::EndInvestigation, 900);
  EXPECT_FALSE(form->Investigation->gameObject().activeSelf());
  // The cash is credited when the reward effect's delay is over, not when the event arrives, so
  // time has to pass before the balance is read.
  Seconds(1.2);
  EXPECT_EQ(game::Global::Instance().Cash(), 900);
  EXPECT_EQ(host.cashChanges.back().type, game::CostType::CT_INVESTIGATION);
}

TEST_F(MainFormBanners, ABrokenInvestigationRangeFallsBackToTheShippedOne) {
  // A word cannot be read as a range of seconds, so the form must log the constant and use its
  // built-in range.
  tables.Set("Const", 12, "Value", "soon");
  engine::LogCapture log;
  Send(CustomEventType::StartInvestigation);
  EXPECT_TRUE(log.Contains("Const 12"));
  // The first firing has already taken one second off, so adding it back gives the length drawn:
  // at least 30 and below 60.
  int left = game::Global::Instance().InvestgationLeftTime + 1;
  EXPECT_GE(left, 30);
  EXPECT_LT(left, 60);
}

TEST_F(MainFormBanners, GrasshopperWarningCountsInTheBannerThenOnTheSign) {
  engine::GameObject* sign = &form->WarmingObj->transform().Find("sign")->gameObject();
  engine::GameObject* banner = &form->WarmingText2->transform().parent()->gameObject();
  // Delivered inside the call, so the opening text "in 20 s" can be recorded before a frame
  // passes.
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GrasshopperWarming, nullptr, 20);
  EXPECT_TRUE(form->WarmingObj->activeSelf());
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FALSE(sign->activeSelf());
  std::vector<std::string> bannerTexts{form->WarmingText2->text};
  std::vector<std::string> signTexts;
  // 750 frames cover the whole warning. The texts are read after every frame and stored when they
  // change, so a skipped or repeated second would show in the lists.
  for (int i = 0; i < 30 * 25; ++i) {
    Frames(1);
    if (bannerTexts.back() != form->WarmingText2->text) bannerTexts.push_back(form->WarmingText2->text);
    if (sign->activeSelf() && (signTexts.empty() || signTexts.back() != form->WarmingText->text))
      signTexts.push_back(form->WarmingText->text);
  }
  // The banner shows six values, 20 down to 15, and gives way to the sign after five seconds.
  EXPECT_EQ(bannerTexts, (std::vector<std::string>{"in 20 s", "in 19 s", "in 18 s", "in 17 s", "in 16 s", "in 15 s"}));
  EXPECT_FALSE(banner->activeSelf());
  // "00:15" is written as the sign appears; the countdown's first firing follows at once.
  ASSERT_EQ(signTexts.size(), 14u);
  // Fourteen values, from 14 to 1. "00:00" is written too, but the sign is hidden in the same
  // frame, so the loop never collects it and it is checked on its own below.
  EXPECT_EQ(signTexts.front(), "00:14");
  EXPECT_EQ(signTexts.back(), "00:01");
  EXPECT_EQ(form->WarmingText->text, "00:00");
  EXPECT_FALSE(sign->activeSelf());
}

TEST_F(MainFormBanners, ANewWarningOrASceneLoadCancelsTheOldCountdown) {
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GrasshopperWarming, nullptr, 20);
  Seconds(2.5);
  // Taken while the first banner timer runs, so it includes one timer for the warning.
  size_t timers = game::TimerManager::Instance().TimerCount();
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GrasshopperWarming, nullptr, 8);
  EXPECT_EQ(game::TimerManager::Instance().TimerCount(), timers) << "the old banner timer is gone";
  EXPECT_EQ(form->WarmingText2->text, "in 8 s");
  // With 8 s the banner runs from 8 to 3 in five seconds. The sign then starts at "00:03" and its
  // first firing at once makes it "00:02". The next would come at 6 s.
  Seconds(5.6);
  EXPECT_EQ(form->WarmingText->text, "00:02");
  Send(CustomEventType::LoadedResource);
  EXPECT_FALSE(form->WarmingObj->activeSelf());
  // One below the count taken earlier: the sign's timer was the warning's last one, and it went
  // with the scene load.
  EXPECT_EQ(game::TimerManager::Instance().TimerCount(), timers - 1);
  Seconds(5);
  EXPECT_EQ(form->WarmingText->text, "00:02") << "nothing counts on a withdrawn warning";
}

TEST_F(MainFormBanners, AShortWarningEndsWithoutACountdown) {
  // Four seconds are fewer than the five the banner takes before handing over, so the sign never
  // gets its turn.
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GrasshopperWarming, nullptr, 4);
  Seconds(6);
  EXPECT_FALSE(form->WarmingObj->transform().Find("sign")->gameObject().activeSelf());
  EXPECT_EQ(game::TimerManager::Instance().TimerCount(), 0u);
}

TEST_F(MainFormBanners, FireworksBuffCountdownOncePerSecond) {
  auto* fireworks = engine::GameObject::Create("Fireworks");
  game::GamePlayManager::Instance().TheFireworks = fireworks;
  float left = 65;
  // Reads left by reference, so the test can move the fireworks' remaining time without touching
  // the timer that polls it.
  game::MainFormLinks::Current().fireworksTimeLeft = [&] { return std::optional<float>(left); };
  Send(CustomEventType::FireWork, true, false);
  EXPECT_TRUE(form->Firework->activeSelf());
  EXPECT_TRUE(form->FireworkBuff->activeSelf());
  EXPECT_EQ(form->BuffCDText->text, "01:05");
  left = 64.5f;
  Seconds(0.5);
  EXPECT_EQ(form->BuffCDText->text, "01:05") << "not every frame";
  // Now 1.1 s after the start, so the second firing has come. It reads 64.5 and drops the
  // fraction, giving "01:04".
  Seconds(0.6);
  EXPECT_EQ(form->BuffCDText->text, "01:04");
  // Sunbathing hides the icon; the skip button brings it back 4 s later.
  Send(CustomEventType::SunBathing, true);
  EXPECT_FALSE(form->Firework->activeSelf());
  EXPECT_TRUE(form->JumpSunBathBtn->gameObject().activeSelf());
  int skipped = 0;
  game::MainFormLinks::Current().skipSunbath = [&] { ++skipped; };
  form->JumpSunBathBtn->onClick.Invoke();
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(form->JumpSunBathBtn->gameObject().activeSelf());
  EXPECT_FALSE(form->SunBathProgress->activeSelf());
  // 3.8 s and then 4.2 s after the skip enclose the 4 s delay.
  Seconds(3.8);
  EXPECT_FALSE(form->Firework->activeSelf());
  Seconds(0.4);
  EXPECT_TRUE(form->Firework->activeSelf());
  Send(CustomEventType::FireWork, false);
  EXPECT_FALSE(form->FireworkBuff->activeSelf());
}

TEST_F(MainFormBanners, DayAndNightClockKeepsOneTimer) {
  game::DayAndNightController& clock = game::DayAndNightController::Instance();
  clock.IsDay = false;
  engine::LogCapture log;  // the fixture's content has no icons: the request shows in the log
  EventExtension::FireWithoutData(GameEntry::Event(), CustomEventType::DayAndNightIsInit, nullptr);
  Frames(3);
  EXPECT_TRUE(form->DayNight->activeSelf());
  EXPECT_TRUE(log.Contains("UIMain/pelm_nighticon"));
  EXPECT_EQ(form->DayNightClock->color, game::ParseHtmlColor("#598CFF"));
  // Baseline with one clock running. Sending the start event again must leave the number as it is,
  // or the clocks would pile up with every scene.
  size_t timers = game::TimerManager::Instance().TimerCount();
  EventExtension::FireWithoutData(GameEntry::Event(), CustomEventType::DayAndNightIsInit, nullptr);
  Frames(1);
  EXPECT_EQ(game::TimerManager::Instance().TimerCount(), timers) << "a second entry replaces the clock";
  clock.IsDay = true;
  Send(CustomEventType::DayAndNightSwitch, true);
  EXPECT_EQ(form->DayNightClock->color, game::ParseHtmlColor("#F9F48A"));
  EXPECT_EQ(form->DayNightClock->text, clock.GetStringTime());
}

TEST(HtmlColor, ParsesSixDigitsAndRefusesTheRest) {
  EXPECT_EQ(game::ParseHtmlColor("#FF0000"), engine::Color(1, 0, 0, 1));
  engine::LogCapture log;
  // Text without the six-digit form gives white and a log entry that names it, so a bad colour
  // stays visible on screen and can be traced.
  EXPECT_EQ(game::ParseHtmlColor("red"), engine::Color::White());
  EXPECT_TRUE(log.Contains("red"));
}

}  // namespace
}  // namespace game_test
