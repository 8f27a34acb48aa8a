// The main HUD: the cash counter, announced rewards, the buttons and the transient widgets.
#include "game/ui/main_form.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "game/frame/ui_func.h"
#include "game/progress/global.h"
#include "game/ui/hud_test_support.h"

namespace game_test {
namespace {

using game::CostType;
using game::CustomEventType;
using game::EventExtension;
using game::GameEntry;
using game::Global;

// Opens the HUD before each test, so form is ready for use. The profile's cash changes at once,
// while the number on the HUD follows through events, timers and a count-up. Most tests compare
// the two at chosen moments.
class MainFormTest : public HudTest {
 protected:
  void SetUp() override {
    form = OpenMain();
    ASSERT_NE(form, nullptr);
  }
  std::string CashText() const { return form->Cash->text; }
  // Coin loops started and not yet stopped.
  int LiveCoinLoops() const {
    // Each start adds one and every other entry for this sound takes one off. Three gains that
    // each stop the loop before give 3 - 2 = 1, and 0 once the last has stopped.
    int n = 0;
    for (const auto& e : output->Journal())
      if (e.assetPath == "Assets/GameAssets/Sounds/money_pickup_loop.ogg")
        n += e.kind == fw::SoundJournalEntry::Kind::Play ? 1 : -1;
    return n;
  }
  // The profile has the new amount when AddCash returns, but the HUD learns of it in the frame
  // that follows. After Gain a count-up has therefore just begun and CurrentCash still lags
  // behind.
  void Gain(int amount, CostType type = CostType::CT_TAX) {
    Global::Instance().AddCash(amount, type);
    Frames(1);  // RefreshCash (101) arrives in the next event pass
  }

  game::MainForm* form = nullptr;
};

TEST_F(MainFormTest, OpeningShowsTheStoredCashAtOnce) {
  // Closed before the cash changes, so no HUD hears the event. The new form has to take the amount
  // from the profile, without a count-up or a coin sound.
  ui->CloseUIForm(ui->GetUIForm(game::AssetUtility::GetUIFormAsset("MainUI")));
  Global::Instance().AddCash(4200, CostType::CT_TAX);
  Frames(1);
  form = OpenMain();
  EXPECT_EQ(CashText(), "4200");
  EXPECT_EQ(form->CurrentCash(), 4200);
  EXPECT_FALSE(form->CountingUp());
  EXPECT_EQ(CoinPlays(), 0);
}

TEST_F(MainFormTest, ThreeGainsRestartTheCountUpWithOneCoinLoopThatStopsAtTheEnd) {
  Gain(1000);
  EXPECT_TRUE(form->CountingUp());
  EXPECT_EQ(LiveCoinLoops(), 1);
  Frames(3);
  // Caught in the middle of the first count-up. A restart from zero or a jump to the target would
  // break the bounds checked after the second gain.
  int shownAtSecond = form->CurrentCash();
  EXPECT_GT(shownAtSecond, 0);
  EXPECT_LT(shownAtSecond, 1000);
  Gain(1000);
  // Gain runs a frame, so the value may already have moved on a little, which is why this is a
  // lower bound and not an equality.
  EXPECT_GE(form->CurrentCash(), shownAtSecond) << "the new count-up starts from the value shown";
  EXPECT_LT(form->CurrentCash(), 2000);
  Frames(2);
  Gain(1000);
  EXPECT_EQ(CoinPlays(), 3);
  EXPECT_EQ(LiveCoinLoops(), 1) << "each gain stops the previous loop";
  int last = form->CurrentCash();
  // Ends with the count-up, or after 30 frames so that a counter that never stops fails the test
  // instead of hanging it.
  for (int i = 0; i < 30 && form->CountingUp(); ++i) {
    Frames(1);
    EXPECT_GE(form->CurrentCash(), last) << "the counter only counts up";
    last = form->CurrentCash();
  }
  EXPECT_FALSE(form->CountingUp());
  EXPECT_EQ(CashText(), "3000");
  // The last loop must stop together with the counter, otherwise the coin sound would go on with
  // nothing moving.
  EXPECT_EQ(LiveCoinLoops(), 0);
}

TEST_F(MainFormTest, RegisterIncomeCountsUpWithoutItsOwnCoinSound) {
  Gain(500, CostType::CT_CASHIER);
  EXPECT_TRUE(form->CountingUp());
  EXPECT_EQ(CoinPlays(), 0);
  // A loop started by another gain goes on through a register count-up.
  Seconds(1);
  // The tax gain starts a coin loop and the register gain restarts the count-up. One live loop
  // afterwards shows that the restart neither stopped the sound nor added a second.
  Gain(100, CostType::CT_TAX);
  Gain(100, CostType::CT_CASHIER);
  EXPECT_EQ(LiveCoinLoops(), 1);
  Seconds(1);
  // 500 + 100 + 100: both restarts still end on the full amount.
  EXPECT_EQ(CashText(), "700");
  EXPECT_EQ(LiveCoinLoops(), 0);
}

TEST_F(MainFormTest, SpendingDuringACountUp) {
  Gain(1000);
  Frames(5);
  int shown = form->CurrentCash();
  // The next step leaves 50 in cash, so the value shown must be above that for this to be the case
  // of spending below it.
  ASSERT_GT(shown, 100);
  // Down to below the value shown: the text jumps, the running count-up still ends on the cash.
  Global::Instance().AddCash(-950, CostType::CT_UNLOCKBUILDING);
  Frames(1);
  EXPECT_TRUE(form->CountingUp());
  // Enough for the running count-up to finish. Its end must be the cash of that moment, 1000 - 950
  // = 50, and not the 1000 it set out for.
  Seconds(1);
  EXPECT_EQ(CashText(), "50");
  // Still above the value shown after spending: a new count-up runs to the new cash.
  Gain(1000);
  Frames(5);
  shown = form->CurrentCash();
  Global::Instance().AddCash(-10, CostType::CT_UNLOCKBUILDING);
  Frames(1);
  // 50 + 1000 - 10 = 1040. The counter must never pass the new target on its way.
  EXPECT_LE(form->CurrentCash(), 1040);
  Seconds(1);
  EXPECT_EQ(CashText(), "1040");
}

TEST_F(MainFormTest, LargeCashUsesTheThousandsFormDuringAndAfterTheCountUp) {
  Gain(20000);
  Frames(5);
  EXPECT_NE(CashText().find('K'), std::string::npos) << CashText();
  Seconds(1);
  // The first check ties the text to the shared formatter and the next one pins the actual result,
  // so a change inside ShiftNumK is noticed as well.
  EXPECT_EQ(CashText(), game::UIFunc::ShiftNumK(20000));
  EXPECT_EQ(CashText(), "20K");
}

TEST_F(MainFormTest, AnnouncedRewardsArriveAfterTheEffectsDelay) {
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, 500, CostType::CT_TAX);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotStayTax, nullptr, 70, CostType::CT_STAGE,
                       engine::Vec3{1, 2, 0});
  Frames(1);
  // Both rewards are held by the form and nothing is in the profile yet. The player sees the
  // effect first and is paid when its delay ends.
  EXPECT_EQ(form->PendingRewards(), 2u);
  EXPECT_EQ(Global::Instance().Cash(), 0);
  Seconds(0.5);
  EXPECT_EQ(Global::Instance().Cash(), 0);
  // At 0.8 s in total the 70 has been paid and the 500 has not, so each reward keeps its own
  // delay. The larger one follows by 1.2 s.
  Seconds(0.3);  // the small effect's delay is 0.6 s
  EXPECT_EQ(Global::Instance().Cash(), 70);
  Seconds(0.4);
  EXPECT_EQ(Global::Instance().Cash(), 570);
  EXPECT_EQ(form->PendingRewards(), 0u);
  ASSERT_FALSE(host.cashChanges.empty());
  EXPECT_EQ(host.cashChanges.back().type, CostType::CT_TAX);
  // The effect goes back to its pool once its particles are absorbed.
  Seconds(4);
  // The effect object must return for reuse. If it were not handed back, each reward would leave
  // one more object in the scene.
  EXPECT_EQ(game::SimplePool::Instance().GetPool("GotMoney")->IdleCount(), 1u);
}

TEST_F(MainFormTest, ARewardWithoutItsEffectIsPaidAtOnce) {
  engine::LogCapture log;
  // Without the pool there is no effect to wait for. The reward must still be paid, at once, and
  // the log must name what was absent.
  game::SimplePool::Instance().DestroyPool("GotMoney");
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, 300, CostType::CT_NEWSCENE);
  Frames(1);
  EXPECT_EQ(Global::Instance().Cash(), 300);
  EXPECT_EQ(form->PendingRewards(), 0u);
  EXPECT_TRUE(log.Contains("GotMoney"));
}

TEST_F(MainFormTest, ARewardStillInFlightIsPaidWhenTheGameStops) {
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, 800, CostType::CT_OFFAward);
  Frames(1);
  ASSERT_EQ(form->PendingRewards(), 1u);
  // The payment normally comes from a timer. With the timers cancelled the form has to pay what is
  // pending itself, or the player would lose it.
  game.Stop();  // cancels every timer
  Frames(1);
  EXPECT_EQ(Global::Instance().Cash(), 800);
  Seconds(2);
  EXPECT_EQ(Global::Instance().Cash(), 800) << "paid once";
}

TEST_F(MainFormTest, ARewardStillInFlightIsPaidWhenTheFormCloses) {
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, 800, CostType::CT_OFFAward);
  Frames(1);
  ui->CloseUIForm(ui->GetUIForm(game::AssetUtility::GetUIFormAsset("MainUI")));
  // No frame runs between the close and this check, so closing must pay at once. The later check
  // shows that the old timer does not pay a second time.
  EXPECT_EQ(Global::Instance().Cash(), 800);
  Seconds(2);
  EXPECT_EQ(Global::Instance().Cash(), 800);
}

// A fixture of its own: gtest ties a suite name to one fixture class across the whole binary.
class MainFormConstants : public HudTest {};

TEST_F(MainFormConstants, TheCountUpTimeComesFromTheDesignConstants) {
  struct Case {
    const char* value;
    float seconds;
    bool logged;
  };
  // "1.5" is used as it stands. A word and an empty text cannot be read as a number, so both give
  // 0.5 s and a log entry.
  for (const Case& c : {Case{"1.5", 1.5f, false}, Case{"fast", 0.5f, true}, Case{"", 0.5f, true}}) {
    SCOPED_TRACE(c.value);
    RemakeFormService();  // the time is read once per form object
    // Set before the form is opened, since the value is read when the new form object is set up.
    tables.Set("Const", 13, "Value", c.value);
    engine::LogCapture log;
    game::MainForm* form = OpenMain();
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->MoneySpeed(), c.seconds);
    EXPECT_EQ(log.Contains("Const 13"), c.logged);
  }
}

// Both buttons refuse with tip 66 while capturing and 67 while busy, but they ask in different
// orders. The map looks at capturing first and the wardrobe at busy first, so the answers differ
// when both hold: for capturing at a station the map gives 66 and the wardrobe 67.
TEST(MainFormRefusal, MapAndWardrobeRefuseInOppositeOrders) {
  struct Case {
    bool capturing, atStation, playing;
    std::optional<int> map, cloth;
  };
  const Case cases[] = {
      {false, false, false, std::nullopt, std::nullopt},
      {true, false, false, 66, 66},
      {false, true, false, 67, 67},
      {false, false, true, 67, 67},
      {true, true, false, 66, 67},
      {true, false, true, 66, 67},
      {false, true, true, 67, 67},
      {true, true, true, 66, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.capturing << c.atStation << c.playing);
    // Being at a station and playing count as one condition, so the table lists them apart but the
    // function gets a single flag.
    bool busy = c.atStation || c.playing;
    EXPECT_EQ(game::MainForm::RefusalTip(true, c.capturing, busy), c.map);
    EXPECT_EQ(game::MainForm::RefusalTip(false, c.capturing, busy), c.cloth);
  }
}

// Gives the player a station to stand at. The buttons care whether one is set, so it does nothing
// and never calls the callback.
struct NoStation : game::IWorkStation {
  void ClearWorkStatus(game::Role&, std::function<void()>) override {}
};

TEST_F(MainFormTest, ButtonsAskTheFormServiceOrRefuseWithATip) {
  game::Player chef;
  // The fixture hands this pointer out as the current player. It points to a local object and must
  // be reset before the test ends.
  player = &chef;
  struct Case {
    bool capturing, atStation, playing;
    bool map;
    const char* tip;   // expected tip text, or null
    const char* form;  // the form asked for, or null
  };
  const Case cases[] = {
      {false, false, false, true, nullptr, "MapUI"},
      {false, false, false, false, nullptr, "ClothUI"},
      {true, false, false, true, "catch the thief", nullptr},
      {false, true, false, false, "busy", nullptr},
      {false, false, true, true, "busy", nullptr},
      {true, true, false, false, "busy", nullptr},
  };
  NoStation station;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.capturing << c.atStation << c.playing << c.map);
    // All three conditions are set anew for each case, so nothing carries over from the case
    // before.
    chef.SetCaptureStatus(c.capturing);
    chef.ChargedManager = c.atStation ? &station : nullptr;
    game::GamePlayManager::Instance().SetPlayerCanMove(c.playing);
    engine::LogCapture log;
    // Counted before the click, because tips from earlier cases may still be in the form.
    size_t tipsBefore = TipCount();
    (c.map ? form->Map : form->Cloth)->onClick.Invoke();
    if (c.tip) {
      EXPECT_EQ(TipCount(), tipsBefore + 1);
      ASSERT_NE(TipForm(), nullptr);
      // A tip is queued first and gets its text on screen a little later, so the used list is read
      // after a short wait.
      Seconds(0.4);
      const auto& used = TipForm()->UsedTips();
      ASSERT_FALSE(used.empty());
      EXPECT_EQ(used.back()->Find("Text")->gameObject().GetComponent<engine::Text>()->text, c.tip);
      // A refused click must not ask for either form, neither the button's own nor the other one.
      EXPECT_FALSE(log.Contains("MapUI") || log.Contains("ClothUI"));
      Seconds(3);
    } else {
      // The form is asked for: open where its screen is registered in this process, named by the
      // service where it is not.
      EXPECT_TRUE(IsOpen(c.form) ||
                  log.Contains(std::string("cannot open form 'Assets/GameAssets/UI/UIForms/") + c.form + ".json'"));
    }
  }
  // Both pointers refer to locals of this test, so they are cleared before the station and the
  // chef are destroyed.
  chef.ChargedManager = nullptr;
  player = nullptr;
}

TEST_F(MainFormTest, LaterScreensAreAskedForByNameAndNothingStandsInForThem) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* form;
  };
  const Case cases[] = {
      {"wonders event", [] { EventExtension::Fire(GameEntry::Event(), CustomEventType::ShowWonderPanel, nullptr); },
       "WondersPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    c.act();
    Frames(1);
    EXPECT_TRUE(IsOpen(c.form) ||
                log.Contains(std::string("cannot open form 'Assets/GameAssets/UI/UIForms/") + c.form + ".json'"));
  }
  // The fishing button with no pier worked (a tap landing after the chef left it): nothing opens,
  // no fishing view starts and the button goes.
  {
    engine::LogCapture log;
    // The wonders panel above may hold the play flag where it is built: the tap must not change it.
    const bool playing = game::GamePlayManager::Instance().IsPlaying();
    // Switched on by hand, because without a pier no event would show the button. The click then
    // has to find out for itself that there is nothing to fish at.
    form->FishPlay->gameObject().SetActive(true);
    form->FishPlay->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(IsOpen("FishPlayUIPanel"));
    EXPECT_EQ(game::GamePlayManager::Instance().IsPlaying(), playing);
    EXPECT_FALSE(form->FishPlay->gameObject().activeSelf());
    // A late tap is an ordinary event in play, so it must be dropped without an error entry.
    EXPECT_FALSE(log.Contains("[error]"));
  }
  // The investigation screen is asked for by name too: open where it is built, named where not.
  engine::LogCapture log;
  form->Investigation->onClick.Invoke();
  Frames(1);
  EXPECT_TRUE(IsOpen("ReconnoiterUI") || log.Contains("ReconnoiterUI"));
}

TEST_F(MainFormTest, SettingsOpensAndTheDeveloperButtonFollowsTheHostSwitch) {
  form->Setting->onClick.Invoke();
  EXPECT_TRUE(IsOpen("SettingUI"));
  EXPECT_FALSE(form->GMBtn->activeSelf()) << "no advert object: the switch is off";
  // The switch is read when the form is made.
  game::MainFormLinks::Current().gmToolEnabled = [] { return true; };
  RemakeFormService();
  form = OpenMain();
  ASSERT_TRUE(form->GMBtn);
  EXPECT_TRUE(form->GMBtn->activeSelf());
  engine::LogCapture log;
  form->GMBtn->GetComponent<game::GMButton>()->onClick.Invoke();
  EXPECT_TRUE(log.Contains("developer panel opened")) << "the panel opens, then closes: no host allows it here";
}

TEST_F(MainFormTest, TransientWidgetsResetOnEachSceneLoad) {
  Global& profile = Global::Instance();
  EXPECT_FALSE(form->Cloth->gameObject().activeSelf()) << "hidden during the main tutorial";
  EXPECT_FALSE(form->Map->gameObject().activeSelf());
  // These three settings put the profile past the tutorial, with the wardrobe due its "new" mark
  // and a second scene unlocked. What still keeps the map hidden after the load is the gate.
  profile.SetGuideStape(10);
  profile.SetSkinGuide(true);
  profile.AddUnlockScene(2);
  // Left on as if an offer were running, so the load has something to withdraw.
  form->Detective->gameObject().SetActive(true);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::LoadedResource, nullptr);
  Frames(1);
  EXPECT_TRUE(form->Cloth->gameObject().activeSelf());
  EXPECT_TRUE(form->Cloth->transform().Find("new")->gameObject().activeSelf());
  EXPECT_FALSE(form->Detective->gameObject().activeSelf());
  EXPECT_FALSE(form->Map->gameObject().activeSelf()) << "the gate has never been entered";
  // Entering the gate shows it; the stored flag keeps it shown on later loads.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::SceneSwitchTrri, nullptr);
  Frames(1);
  EXPECT_TRUE(form->Map->gameObject().activeSelf());
  // The test stores the flag itself. The following load must then take the map's state from the
  // profile and not from the event sent before.
  profile.SetBoolCache("SceneTrriger", true);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::LoadedResource, nullptr);
  Frames(1);
  EXPECT_TRUE(form->Map->gameObject().activeSelf());
}

TEST_F(MainFormTest, FishingButtonTipsAndHandbookEvents) {
  Global& profile = Global::Instance();
  auto fish = [&](bool show) {
    EventExtension::Fire(GameEntry::Event(), CustomEventType::CE_FishPlay, nullptr, show);
    Frames(1);
  };
  fish(true);
  EXPECT_FALSE(form->FishPlay->gameObject().activeSelf()) << "nothing during the main tutorial";
  profile.SetGuideStape(10);
  // Three hints are left. Rounds 0 to 2 show one each and use it up, round 3 shows the button
  // alone, and the stored count ends at 0 without going below.
  profile.SetFishTipsCount(3);
  for (int i = 0; i < 4; ++i) {
    fish(true);
    EXPECT_TRUE(form->FishPlay->gameObject().activeSelf());
    EXPECT_EQ(form->FishTips->activeSelf(), i < 3) << i;
    fish(false);
    EXPECT_FALSE(form->FishPlay->gameObject().activeSelf());
  }
  EXPECT_EQ(profile.FishTipsCount(), 0);
  EXPECT_EQ(form->FishTips->transform().Find("Text1")->gameObject().GetComponent<engine::Text>()->text, "tip b");

  // The first event brings up the button and the second its new mark. They are separate, so the
  // mark can go off later through an event of its own.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::UnlockIllustratedHandbook, nullptr, true);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::IllustratedHandbookSign, nullptr, true);
  Frames(1);
  EXPECT_TRUE(form->IllustratedHandbookBtn->gameObject().activeSelf());
  EXPECT_TRUE(form->IllustratedHandbookBtn->transform().Find("Sign")->gameObject().activeSelf());
  EventExtension::Fire(GameEntry::Event(), CustomEventType::IllustratedHandbookSign, nullptr, false);
  Frames(1);
  EXPECT_FALSE(form->IllustratedHandbookBtn->transform().Find("Sign")->gameObject().activeSelf());
}

TEST_F(MainFormTest, TheHandbookButtonStaysOnceUnlockedThroughSceneLoadsAndRestarts) {
  auto buttonShown = [&] { return form->IllustratedHandbookBtn->gameObject().activeSelf(); };
  auto sceneLoaded = [&] {
    EventExtension::Fire(GameEntry::Event(), CustomEventType::LoadedResource, nullptr);
    Frames(1);
  };
  // Loads the flag from a profile that has none yet, so the first scene load must leave the button
  // hidden.
  game::IllustratedHandbookManager::Instance().Init();
  sceneLoaded();
  EXPECT_FALSE(buttonShown()) << "no card closed yet";
  // The first card closed: the flag is stored and 147 shows the button.
  game::IllustratedHandbookManager::Instance().SetIsUnlockIllustratedHandbook(true);
  // Setting the flag and sending the event are done by hand here, as the handbook does when its
  // first card closes. The flag serves later loads and the event updates the HUD that is open now.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::UnlockIllustratedHandbook, nullptr, true);
  Frames(1);
  EXPECT_TRUE(buttonShown());
  sceneLoaded();
  EXPECT_TRUE(buttonShown()) << "a scene load keeps it";
  // A restart: the handbook reads its flag back and the new HUD shows the button.
  RemakeFormService();
  // Comes before OpenMain, because no event is sent after the restart and the new HUD must find
  // the flag already read.
  game::IllustratedHandbookManager::Instance().Init();
  form = OpenMain();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(buttonShown());
  sceneLoaded();
  EXPECT_TRUE(buttonShown());
}

// The first HUD opened in SetUp, before this listener existed, so the form is closed and opened
// again to hear the event.
TEST_F(MainFormTest, OpeningSendsTheButtonRectanglesAtOnce) {
  struct Listener {
    size_t params = 0;
    engine::Rect map;
    void On(const void*, const game::GameEventBase& e) {
      params = e.ParamCount();
      // Parameter 0 is the map button's rectangle. A width above zero shows that real layout
      // values were sent and not an empty rectangle.
      map = e.GetStructParam<engine::Rect>(0);
    }
  } l;
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::OpenMainUI, &l, &Listener::On);
  ui->CloseUIForm(ui->GetUIForm(game::AssetUtility::GetUIFormAsset("MainUI")));
  form = OpenMain();
  EXPECT_EQ(l.params, 5u);
  EXPECT_GT(l.map.width, 0);
  // The listener is local to this test, so its address must leave the event service before the
  // test ends.
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::OpenMainUI, &l, &Listener::On);
}

}  // namespace
}  // namespace game_test
