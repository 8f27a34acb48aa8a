// The fishing game as shipped: the weighted draw, a try against the countdown, the catch card,
// and closing the form at any stage leaving nothing behind.
#include "game/activities/fish_play_ui_panel.h"

#include <gtest/gtest.h>

#include "engine/registry.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/buildings/building_world.h"
#include "game/buildings/fishing_farm.h"
#include "game/data/item_rows.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"

namespace game_test {
namespace {

using game::FishPlayUIPanel;
using game::FishRewardUI;
using game::TBFishing;
using FishState = FishPlayUIPanel::FishState;

// Weights 70, 20 and 10 add up to half-open ranges: 0 to 69 is row 1, 70 to 89 row 2, 90 to 99 row
// 3. The pairs probe both edges of each range, where an off-by-one would hand a draw to the
// neighbouring row.
TEST(FishDraw, EachDrawFallsInItsRowsRange) {
  TBFishing a{.Id = 1, .Weight = 70}, b{.Id = 2, .Weight = 20}, c{.Id = 3, .Weight = 10};
  std::vector<const TBFishing*> rows{&a, &b, &c};
  auto ranges = FishPlayUIPanel::Ranges(rows);
  for (auto [draw, id] : std::vector<std::pair<int, int>>{{0, 1}, {69, 1}, {70, 2}, {89, 2}, {90, 3}, {99, 3}})
    EXPECT_EQ(FishPlayUIPanel::Pick(ranges, draw)->Id, id) << draw;
  // A draw equal to the total weight lies past the last range, so Pick returns null and callers
  // have to check for it.
  EXPECT_EQ(FishPlayUIPanel::Pick(ranges, 100), nullptr);

  // Fractional weights must still leave a range that holds draw 0. If each half were cut to 0 on
  // its own, no row could be picked.
  TBFishing h1{.Id = 1, .Weight = 0.5f}, h2{.Id = 2, .Weight = 0.5f};
  std::vector<const TBFishing*> halves{&h1, &h2};
  EXPECT_EQ(FishPlayUIPanel::Pick(FishPlayUIPanel::Ranges(halves), 0)->Id, 1);

  // A zero weight occupies no range, so even the lowest draw misses it; an empty list of rows ends
  // the same way, with null.
  TBFishing z{.Id = 1, .Weight = 0};
  std::vector<const TBFishing*> zero{&z};
  EXPECT_EQ(FishPlayUIPanel::Pick(FishPlayUIPanel::Ranges(zero), 0), nullptr);
  EXPECT_EQ(FishPlayUIPanel::Pick(FishPlayUIPanel::Ranges({}), 0), nullptr);
}

// The result is the whole part of the first price over the second: 40 / 25 = 1.6 gives 1, and 25 /
// 40 gives 0. A right price of 0 yields nullopt instead of a division, which keeps "no comparison"
// apart from a genuine 0.
TEST(FishCard, TheMultipleNeedsAPricedRightDish) {
  EXPECT_EQ(FishRewardUI::Multiple(25, 40), 0);
  EXPECT_EQ(FishRewardUI::Multiple(40, 25), 1);
  EXPECT_EQ(FishRewardUI::Multiple(40, 0), std::nullopt);
}

// Cells are tab-separated; the two lines marked # carry column names and types, and data lines
// begin with an empty cell. Only row 1 belongs to group 20000, the pier's BuildingType, so the
// draw is certain: OutId 1001, 10 points per tap, 5 seconds, marked. Changing these numbers shifts
// the taps and timings expected below.
const char* const kFishRows =
    "#\tId\tOutId\tOutputsGrouped\tFishUpSpeed\tTime\tWeight\tMark\n"
    "#\tint\tint\tint\tfloat\tint\tfloat\tint\n"
    "\t1\t1001\t20000\t10\t5\t1\t1\n"
    "\t2\t1001\t30000\t10\t5\t0\t0\n";
// The card's multiple follows a chain through these rows. Catch 1001 has Output 21001, costing 40;
// its CostShow 1012 has Output 21012, costing 25; so 40 / 25 shows as X1. Item 1012 has CostShow 0
// and therefore nothing to be compared with.
const char* const kItemRows =
    "#\tId\tType\tPrefab\tTypei\tName\tItemTake\tDesc\tIcon\tCost\tHeight\tItemGroup\tProductFromBuilding\tOutput\tCostShow\n"
    "#\tint\tint\tstring\tint\tstring\tstring\tstring\tstring\tint\tfloat\tint\tstring\tint\tint\n"
    "\t1001\t1\tFish\t0\tfish\t\t\titem_fish\t0\t0.25\t1\t20000\t21001\t1012\n"
    "\t1012\t1\tBigFish\t0\tbig fish\t\t\titem_bigfish\t0\t0.25\t1\t20000\t21012\t0\n"
    "\t21001\t3\tFishDish\t0\tdish\t\t\tdish\t40\t0.2\t0\t0\t0\t0\n"
    "\t21012\t3\tBigDish\t0\tbig dish\t\t\tbig\t25\t0.2\t0\t0\t0\t0\n";

// Builds the smallest world the panel and card need: two tables, one pier and the global progress.
// Tests change the pier's TakeMax or BuildingType before opening the panel or pressing start to
// reach other outcomes.
class FishGame : public FrameUiTest {
 protected:
  FishGame() {
    engine::RegisterEngineComponents();  // the ripple's animator
    game::RegisterFishForms();
    rows.RegisterRowType<TBFishing>();
    rows.RegisterRowType<game::TBItemBase>();
    rows.LoadFromText("Fishing", kFishRows);
    rows.LoadFromText("ItemBase", kItemRows);
    fw::Framework::Register(&tableService());
    auto& w = game::BuildingWorld::Current();
    w.itemTable = [this] { return tableService().GetDataTable<game::TBItemBase>(); };
    // Replaces the object pool with a bare object named after the pool, so catching a fish needs
    // no prefab.
    w.spawn = [](const std::string& pool, bool active) {
      auto* go = engine::GameObject::Create(pool);
      go->SetActive(active);
      return go;
    };
    pier = engine::GameObject::Create("Pier")->AddComponent<game::FishingFarm>();
    pier->BuildingType = 20000;
    pier->TakeMax = 20;
    game::GamePlayManager::Instance().FishBuild = engine::Handle<engine::Component>(pier);
    game::Global::Instance().Link(&Store(), nullptr);
    // Raises the first-time hint flag; the panel clears it once the start screen has shown the
    // hand.
    game::Global::Instance().SetFishGuide(true);
  }
  ~FishGame() override {
    // Forms go first, while the pier and the tables they may use still exist. The table service is
    // a member, destroyed after this body, so it has to leave the framework here.
    ui->CloseAllLoadedUIForms();
    game::GamePlayManager::Instance().FishBuild = nullptr;
    fw::Framework::Unregister(&tableService());
  }
  fw::DataTableService& tableService() { return rows; }

  FishPlayUIPanel* OpenPanel() { return Open<FishPlayUIPanel>(FishPlayUIPanel::kFormName, "Default"); }
  // Opens the panel and runs it to the tapping screen.
  FishPlayUIPanel* ToTapping() {
    FishPlayUIPanel* panel = OpenPanel();
    // The start screen is still hidden at 1.9 s and visible at 2.05 s; the small excess keeps
    // frame rounding from deciding the test.
    Run(2.05);
    panel->StartBtn->onClick.Invoke();
    // The cast takes about as long as the opening, and taps count only once CanClick turns true
    // after it.
    Run(2.05);
    return panel;
  }
  void CloseForm(const char* name) { ui->CloseUIForm(ui->GetUIForm(game::AssetUtility::GetUIFormAsset(name))); }

  fw::DataTableService rows;
  game::FishingFarm* pier = nullptr;
};

TEST_F(FishGame, ATryCountsDownAndIsLostAtZero) {
  FishPlayUIPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->StateOne && panel->StateTwo && panel->TimeText && panel->StartBtn && panel->Hand);
  Run(1.9);
  EXPECT_FALSE(panel->StateOne->activeSelf());
  Run(0.15);
  EXPECT_TRUE(panel->StateOne->activeSelf());
  EXPECT_TRUE(panel->Hand->activeSelf()) << "first time ever";
  EXPECT_FALSE(game::Global::Instance().FishGuide());
  panel->StartBtn->onClick.Invoke();
  EXPECT_EQ(panel->State(), FishState::Fishing);
  EXPECT_FALSE(panel->CanClick());
  Run(2.05);
  EXPECT_TRUE(panel->CanClick());
  // The first text is the row's Time without a unit; the "s" appears with the first tick.
  EXPECT_EQ(panel->TimeText->text, "5");
  Run(1);
  EXPECT_EQ(panel->TimeText->text, "4s");
  EXPECT_FALSE(panel->IsFlashing());
  Run(1);
  EXPECT_EQ(panel->TimeText->text, "3s");
  // Flashing is off at 4 and on at 3, so the limit is checked from both sides.
  EXPECT_TRUE(panel->IsFlashing());
  Run(2);
  EXPECT_EQ(panel->TimeText->text, "1s");
  // The fifth second since tapping began: 1 + 1 + 2 + 1 uses up the row's Time of 5, and with no
  // taps made the try is lost.
  Run(1);
  EXPECT_EQ(panel->State(), FishState::Lost);
  EXPECT_TRUE(panel->LostSign->activeSelf());
  Run(3.05);
  EXPECT_EQ(panel->State(), FishState::Start);
  EXPECT_FALSE(panel->LostSign->activeSelf());
  EXPECT_FALSE(panel->Hand->activeSelf()) << "the start screen's hint is shown once ever";
}

TEST_F(FishGame, TenTapsWinTheCatchAndTheCardClosesItself) {
  FishPlayUIPanel* panel = ToTapping();
  EXPECT_TRUE(panel->Hand->activeSelf()) << "the tapping screen shows the hint until the first tap";
  for (int i = 0; i < 9; ++i) panel->Tap({10, 10});
  EXPECT_FALSE(panel->Hand->activeSelf());
  // Nine taps at FishUpSpeed 10 make 90; the tenth reaches 100 and wins.
  EXPECT_FLOAT_EQ(panel->SliderValue(), 90);
  EXPECT_EQ(panel->State(), FishState::Fishing);
  panel->Tap({10, 10});
  EXPECT_EQ(panel->State(), FishState::Win);
  // The fish is in the basket at the moment of the win, a second before the card appears.
  EXPECT_EQ(pier->Products().size(), 1u);
  EXPECT_FALSE(IsOpen(FishRewardUI::kFormName));
  Run(1.05);
  EXPECT_EQ(panel->State(), FishState::Start);
  ASSERT_TRUE(IsOpen(FishRewardUI::kFormName));
  auto* card = ui->GetUIForm(game::AssetUtility::GetUIFormAsset(FishRewardUI::kFormName))->LogicAs<FishRewardUI>();
  EXPECT_TRUE(card->Light->activeSelf()) << "a marked catch";
  EXPECT_TRUE(card->Root->activeSelf());
  EXPECT_EQ(card->MultipleValue->text, "X1");
  // The card opened within the previous 1.05 s, so 4.9 s more stays just short of its 5 second
  // life and the next 0.2 s passes it.
  Run(4.9);
  EXPECT_TRUE(IsOpen(FishRewardUI::kFormName));
  Run(0.2);
  EXPECT_FALSE(IsOpen(FishRewardUI::kFormName));
  EXPECT_TRUE(IsOpen(FishPlayUIPanel::kFormName)) << "the basket is not full";
}

TEST_F(FishGame, AWinThatFillsTheBasketEndsTheGameAfterTheCard) {
  // With room for one item, a single catch fills the basket.
  pier->TakeMax = 1;
  FishPlayUIPanel* panel = ToTapping();
  for (int i = 0; i < 10; ++i) panel->Tap({10, 10});
  Run(1.05);
  ASSERT_TRUE(IsOpen(FishRewardUI::kFormName));
  auto* card = ui->GetUIForm(game::AssetUtility::GetUIFormAsset(FishRewardUI::kFormName))->LogicAs<FishRewardUI>();
  card->CloseBtn->onClick.Invoke();
  EXPECT_FALSE(IsOpen(FishRewardUI::kFormName));
  // The card closes at once, but the panel ends the game only after a short delay, hence the wait
  // of 0.35 s.
  EXPECT_TRUE(IsOpen(FishPlayUIPanel::kFormName));
  Run(0.35);
  EXPECT_FALSE(IsOpen(FishPlayUIPanel::kFormName));
  EXPECT_FALSE(game::GamePlayManager::Instance().IsPlaying());
  Run(6);  // the cancelled self-close does not run a second check
}

TEST_F(FishGame, ClosingAtAnyStageLeavesNothingToActLater) {
  // A negative `taps` means start is never pressed, 0 means pressed without tapping, and 10 wins.
  // `before` is how long the stage runs before the form is closed.
  struct Stage {
    const char* name;
    int taps;
    double before;
  };
  for (Stage s : {Stage{"opening", -1, 1}, Stage{"cast", 0, 0}, Stage{"countdown", 0, 2.5}, Stage{"win", 10, 0.5}}) {
    SCOPED_TRACE(s.name);
    pier->TakeMax = s.taps == 10 ? 1 : 20;
    FishPlayUIPanel* panel = OpenPanel();
    Run(s.taps < 0 ? s.before : 2.05);
    if (s.taps >= 0) {
      panel->StartBtn->onClick.Invoke();
      // Building a std::string compares the text; two char pointers would compare addresses.
      if (s.name != std::string("cast")) Run(2.05);
      for (int i = 0; i < s.taps; ++i) panel->Tap({10, 10});
      Run(s.before);
    }
    CloseForm(FishPlayUIPanel::kFormName);
    const size_t timers = game::TimerManager::Instance().TimerCount();
    // Eight seconds outlast what any stage had pending, such as the 2.5 s left of the countdown
    // plus the 3 s lost sign.
    Run(8);
    EXPECT_FALSE(IsOpen(FishRewardUI::kFormName));
    EXPECT_FALSE(game::GamePlayManager::Instance().IsPlaying()) << "the view ended";
    // Timers may run out meanwhile, but none may be added, hence at most rather than equal.
    EXPECT_LE(game::TimerManager::Instance().TimerCount(), timers);
    while (!pier->Products().empty()) pier->TakeItem();
  }
}

TEST_F(FishGame, APierWithoutRowsStaysOnTheStartScreen) {
  // No row has group 40000, so there is nothing to draw and pressing start changes no state.
  pier->BuildingType = 40000;
  FishPlayUIPanel* panel = OpenPanel();
  Run(2.05);
  panel->StartBtn->onClick.Invoke();
  EXPECT_EQ(panel->State(), FishState::Start);
  EXPECT_TRUE(panel->StateOne->activeSelf());
  EXPECT_EQ(panel->RodEffect(), nullptr);
}

TEST_F(FishGame, ACardWithoutAComparisonHidesItsPanel) {
  struct Case {
    int outId;
    int mark;
  };
  // 1012 compares with nothing; 4242 has no item row at all.
  for (Case c : {Case{1012, 0}, Case{4242, 1}}) {
    SCOPED_TRACE(c.outId);
    TBFishing row{.Id = 9, .OutId = c.outId, .Mark = c.mark};
    auto* card = Open<FishRewardUI>(FishRewardUI::kFormName, "Default", row);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->Root->activeSelf());
    // The light follows Mark alone, whether or not a comparison could be made.
    EXPECT_EQ(card->Light->activeSelf(), c.mark == 1);
    EXPECT_NE(card->TimerId(), 0);
    // Closes the card so that the next case opens a fresh one instead of meeting this one.
    ui->CloseAllLoadedUIForms();
  }
  auto* empty = Open<FishRewardUI>(FishRewardUI::kFormName, "Default");
  EXPECT_EQ(empty->TimerId(), 0) << "a card without a row does not close itself";
}

}  // namespace
}  // namespace game_test
