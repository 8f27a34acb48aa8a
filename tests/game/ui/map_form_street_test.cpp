// The scene map on the real start-up chain: rows by lock state and earnings, collecting once,
// doubling after a video, and the road to the second street.
#include "game/ui/map_form.h"

#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/offline_module.h"
#include "game/ui/main_form_links.h"
#include "game/world/startup_chain.h"

namespace game {
namespace {

// The percentage is rounded, not cut, and an exact tie goes to the even number.
TEST(MapFormText, ProgressIsAWholePercentageRoundedToEvenHundredths) {
  // 0.57f is stored slightly below 0.57, so cutting the exact product would give 56.
  EXPECT_EQ(MapForm::ProgressPercent(0.57f), "57");
  // 0.125 is exact in binary, so 12.5 is a true tie; rounding halves up would give 13.
  EXPECT_EQ(MapForm::ProgressPercent(0.125f), "12");
  EXPECT_EQ(MapForm::ProgressPercent(0), "0");
  EXPECT_EQ(MapForm::ProgressPercent(1), "100");
  EXPECT_EQ(MapForm::DoublePlacement(1), ADType::OfflineAwardOne);
  EXPECT_EQ(MapForm::DoublePlacement(2), ADType::OfflineAwardTwo);
  EXPECT_EQ(MapForm::DoublePlacement(3), ADType::OfflineAwardTwo) << "no placement of its own";
}

// Runs the map inside a booted game. Adverts are answered by the test itself: a request is noted
// in asked, its callback waits in pending, and nothing is paid until the test calls it.
struct MapStreet : StartupChain {
  // Each test starts from a new profile and new offline earnings.
  void SetUp() override {
    // Both objects outlive a single test, so they are cleared before the base set-up can read
    // anything the previous test left.
    Global::ResetForTests();
    OfflineModule::ResetForTests();
    StartupChain::SetUp();
  }
  bool Boot() { return BootIntoFirstStreet() != nullptr; }
  // The running game's context, before it boots: the test stands in for the advert host.
  void BeforeBoot() override {
    // Only the latest callback is kept; a second request would replace the one still waiting.
    MainFormLinks::Current().showRewardedAd = [this](const std::string&, ADType type, MainFormLinks::RewardCallback cb) {
      asked.push_back(type);
      pending = std::move(cb);
    };
  }
  void Frames(double seconds) {
    // Counts frames in sixtieths of a second, so 0.5 means about 30 frames.
    for (double t = 0; t < seconds; t += 1.0 / 60) app->Frame();
  }
  engine::SettingsStore& Store() { return *GameEntry::Setting()->Store(); }
  // Scene 2 open with pad 2001 bought, a pad that earns offline bought here; the waiting
  // earnings of both streets.
  void Earnings(float first, float second) {
    // The first street is running, so its live data is changed; the second is not, so its pad goes
    // through a separate LockingData that must be saved.
    app->CurrentGame()->CurrentLockingData->AddUnlock(1009);
    LockingData seaside(2);
    seaside.AddUnlock(2001);
    seaside.Save();
    Global::Instance().AddUnlockScene(2);
    // Both streets are stamped with the current time, so elapsed time adds next to nothing and the
    // amounts stay as given.
    const std::int64_t now = OfflineModule::Instance().GetCurTime();
    OfflineData d{{{1, now}, {2, now}}, {{1, first}, {2, second}}};
    Store().SetString(OfflineModule::kStoreKey, engine::json::Dump(d.ToJson()));
    // Init has to follow the write, because it is what makes the module take up the stored
    // earnings.
    OfflineModule::Instance().Init();
  }
  MapForm* OpenMap() {
    fw::FormService* ui = GameEntry::UI();
    const std::string asset = AssetUtility::GetUIFormAsset(MapForm::kFormName);
    fw::UIForm* form = ui->GetUIForm(ui->OpenUIForm(asset, "Default"));
    return form ? form->LogicAs<MapForm>() : nullptr;
  }
  static MapItem* Row(MapForm* map, int index) { return map->ItemOf(map->List()->ViewOf(index)); }
  // A missing widget counts as hidden, so a check for false also passes when the handle is empty.
  // activeSelf looks at the object's own flag and ignores hidden parents.
  static bool Shown(const engine::Handle<GMButton>& b) { return b && b->gameObject().activeSelf(); }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  void OnTax(const void*, const GameEventBase& e) { taxes.push_back(e.GetStructParam<int>(0)); }

  std::vector<ADType> asked;
  MainFormLinks::RewardCallback pending;
  std::vector<int> taxes;
};

TEST_F(MapStreet, RowsShowLockStateAndEarningsAndCollectingPaysOnce) {
  ASSERT_TRUE(Boot());
  Frames(0.5);
  // Inside a TEST_F, this has the generated subclass type; the cast makes it match
  // &MapStreet::OnTax. Unsubscribing at the end uses the same pair.
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::GotTax, static_cast<MapStreet*>(this), &MapStreet::OnTax);
  MapForm* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->List()->views().size(), 2u);
  MapItem* second = Row(map, 1);
  EXPECT_EQ(second->LockStatus, 0);
  EXPECT_TRUE(Shown(second->Lock));
  EXPECT_FALSE(Shown(second->Reward) || Shown(second->Unreward) || Shown(second->Go)) << "a locked row offers nothing";
  // Rows are checked afresh on a newly opened map after the earnings change, so the row pointers
  // from this one are fetched again below.
  map->Close(true);

  Earnings(125.9f, 0.5f);
  map = OpenMap();
  MapItem* first = Row(map, 0);
  second = Row(map, 1);
  // Across the two openings LockStatus takes three values: 0 for a locked street, 1 for an open
  // one elsewhere, 2 for the street the player is in.
  EXPECT_EQ(first->LockStatus, 2);
  EXPECT_TRUE(Shown(first->Current));
  EXPECT_FALSE(Shown(first->Go));
  EXPECT_TRUE(Shown(first->Reward) && Shown(first->Video));
  EXPECT_EQ(first->MoneyText->text, "125");
  EXPECT_EQ(second->LockStatus, 1);
  EXPECT_TRUE(Shown(second->Go));
  EXPECT_EQ(second->MoneyText->text, "0") << "half a coin waits";
  EXPECT_TRUE(Shown(second->Reward));
  // One pad, 2001, is bought on the second street, hence 1 over the number of its unlocks.
  EXPECT_EQ(second->ProgressText->text, MapForm::ProgressPercent(1.0f / LockingData::GetAllUnlockCount(2)));

  second->Reward->onClick.Invoke();
  app->Frame();
  // The event carries whole coins: 0.5 becomes 0, yet the event is still sent and the row still
  // turns to its collected look.
  EXPECT_EQ(taxes, std::vector<int>{0});
  EXPECT_FALSE(Shown(second->Reward));
  EXPECT_TRUE(Shown(second->Unreward) && Shown(second->Unvideo));

  // The double of the first row, answered after its view was given to another row.
  first->Video->onClick.Invoke();
  ASSERT_EQ(asked, std::vector<ADType>{ADType::OfflineAwardOne});
  // The view that asked now shows row 1, so the answer must be tied to the street that asked, not
  // to what the view shows when the video ends.
  map->ProvideData(map->List()->ViewOf(0), 1);
  pending("AdSuccess");
  app->Frame();
  // The fraction is dropped before doubling: 125.9 becomes 125, then 250. Doubling first would
  // give 251.
  EXPECT_EQ(taxes, (std::vector<int>{0, 250}));
  EXPECT_FLOAT_EQ(OfflineModule::Instance().GetSceneOfflineAward(1), 0);
  pending("AdSuccess");  // a stray second answer finds nothing left
  map->Close(true);
  app->Frame();
  // The one further event carries 0, so no coins are paid twice.
  EXPECT_EQ(taxes, (std::vector<int>{0, 250, 0}));

  // A restart finds both awards taken.
  OfflineModule::Instance().Init();
  EXPECT_FLOAT_EQ(OfflineModule::Instance().GetSceneOfflineAward(1), 0);
  EXPECT_FLOAT_EQ(OfflineModule::Instance().GetSceneOfflineAward(2), 0);
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::GotTax, static_cast<MapStreet*>(this), &MapStreet::OnTax);
}

// The zero earnings serve only to open street 2. The scene changes within the click itself, before
// any frame runs, while the map is given a second of frames to disappear.
TEST_F(MapStreet, GoingToTheSecondStreetSwitchesScene) {
  ASSERT_TRUE(Boot());
  Frames(0.5);
  Earnings(0, 0);
  MapForm* map = OpenMap();
  ASSERT_NE(map, nullptr);
  Row(map, 1)->Go->onClick.Invoke();
  EXPECT_EQ(app->CurrentGame()->SceneId(), 2);
  EXPECT_EQ(Global::Instance().CurrentSceneId(), 2);
  Frames(1);
  EXPECT_FALSE(GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset(MapForm::kFormName)));
}

}  // namespace
}  // namespace game
