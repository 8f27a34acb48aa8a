/*
 * Takes a wine bucket through its cycle: needs to fill, a countdown, the wine ready, a wait, the
 * box on a table, then a new recipe. The saved state, needs and time left live in the Global
 * caches, and the bucket restores itself from them when it wakes, so Store comes before Make.
 * Hooks on the bucket replace the recipe draw and the item lookup, which lets the fixture's row
 * decide what is drawn. A chef brings items through DiscardItem, while Tick or whole frames move
 * the time. The tutorial step is kept in Global too, and the bucket moves it on as the cycle
 * advances.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/activities/wine_bucket.h"
#include "game/characters/carried_item.h"
#include "game/characters/role.h"
#include "game/data/activity_rows.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/hud.h"
#include "game/world/hud_manager.h"

using namespace game;

namespace {

struct WineBucketTest : game::testing::HeadlessFrame {
  TBMakewine row;
  std::vector<engine::Handle<engine::GameObject>> made;

  void SetUp() override {
    HeadlessFrame::SetUp();
    Global::Instance().SetCurrentSceneId(2);
    Global::Instance().SetWineGuideStep(0);
    // The lists are matched by position: 1005 draws from 2 up to but not including 4, and 1006
    // from 1 up to but not including 3. The time of 65.9 is read as 65 whole seconds.
    row.Id = 1, row.Item = "1005|1006", row.ItemMin = "2|1", row.ItemMax = "4|3", row.Cdtime = 65.9f;
  }
  void TearDown() override {
    // The handles turn empty when their object is gone, so an object destroyed earlier is skipped.
    for (auto& go : made)
      if (go) engine::DestroyImmediate(go.Get());
  }
  WineBucket* Make() {
    auto* go = engine::GameObject::Create("Bucket");
    // The object stays inactive until its children and hooks are in place, because waking may
    // already draw a recipe through drawRecipe.
    go->SetActive(false);
    for (const char* child : {"CleanPai", "BeerBox", "TradePoint"}) engine::GameObject::Create(child, &go->transform());
    auto* bucket = go->AddComponent<WineBucket>();
    bucket->drawRecipe = [this] { return &row; };
    bucket->knownItem = [](int id) { return id == 1005 || id == 1006; };
    go->SetActive(true);
    made.push_back(go);
    engine.Frame(0);
    return bucket;
  }
  void Store(int state, const std::string& needs, int left = 1800) {
    Global& g = Global::Instance();
    // The keys belong to scene 2, which SetUp makes the current scene; the two must agree for the
    // bucket to find its record.
    g.SetIntCache(WineBucket::StateKey(2), state);
    g.SetStringCache(WineBucket::NeedResKey(2), needs);
    g.SetIntCache(WineBucket::LeftTimeKey(2), left);
  }
  static ItemPtr Carried(int id) {
    auto item = std::make_shared<Item>();
    item->ItemId = id;
    return item;
  }
};

TEST_F(WineBucketTest, ARecipeOfTwoItemsDrawsCountsFromTheirMinimumsBelowTheirMaximums) {
  std::set<int> firsts, seconds;
  // The draw is random, so it is repeated until both counts of each item have surely turned up;
  // with even odds, missing one in 60 rounds is next to impossible.
  for (int i = 0; i < 60; ++i) {
    Store(1, "");
    WineBucket* b = Make();
    ASSERT_EQ(b->Needs().size(), 2u);
    EXPECT_EQ(b->Needs()[0].ItemId, 1005);
    firsts.insert(b->Needs()[0].NeedNum);
    seconds.insert(b->Needs()[1].NeedNum);
    EXPECT_EQ(b->LeftTime(), 65);
    b->gameObject().SetActive(false);
    Global::Instance().SetStringCache(WineBucket::NeedResKey(2), "");
  }
  EXPECT_EQ(firsts, (std::set<int>{2, 3}));
  EXPECT_EQ(seconds, (std::set<int>{1, 2}));
}

TEST_F(WineBucketTest, ReMakeDrawsOnlyInStateFiveOrInStateOneWithoutNeeds) {
  struct Case {
    WineState state;
    bool emptyNeeds;
    bool draws;
  };
  for (Case c : {Case{WineState::WS_NEED_RES, true, true}, Case{WineState::WS_NEED_RES, false, false},
                 Case{WineState::WS_CLOCK_COUNT, true, false}, Case{WineState::WS_GOT_WINE, true, false},
                 Case{WineState::WS_WAIT_MAKING, true, false}, Case{WineState::WS_WineOnTable, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Store(1, R"([{"ItemId":1005,"NeedNum":2,"Num":1}])");
    WineBucket* b = Make();
    // This must come before SetState, because TakeWine also changes the state, to WS_WAIT_MAKING.
    if (c.emptyNeeds) b->TakeWine(nullptr);  // the cleaning empties the needs
    b->SetState(c.state);
    const std::vector<WineRes> before = b->Needs();
    b->ReMake();
    // The two cases that draw both start from emptied needs, so a new recipe cannot happen to
    // equal the old list.
    EXPECT_EQ(b->Needs() != before, c.draws);
    if (c.draws) {
      EXPECT_EQ(b->GetState(), WineState::WS_NEED_RES);
    }
    b->gameObject().SetActive(false);
  }
}

TEST_F(WineBucketTest, DropsFillOnlyWhatIsMissingAndNothingOutsideStateOne) {
  Store(1, R"([{"ItemId":1005,"NeedNum":3,"Num":1},{"ItemId":1006,"NeedNum":1,"Num":0}])");
  WineBucket* b = Make();
  Role chef(10001);
  for (int i = 0; i < 3; ++i) chef.AddItem(Carried(1005));
  chef.AddItem(Carried(2001));  // on top, needed by nobody
  // Item 1005 needs 3 and has 1, so two of the chef's three are taken. The unneeded 2001 on top
  // does not block those beneath it, and the chef keeps one 1005 and the 2001.
  EXPECT_EQ(b->DiscardItem(chef), 2);
  ASSERT_EQ(chef.GetAllItems().size(), 2u);
  EXPECT_EQ(chef.GetAllItems()[0]->ItemId, 1005);
  EXPECT_EQ(b->Needs()[0].Num, 3);
  EXPECT_EQ(b->GetState(), WineState::WS_NEED_RES);
  chef.AddItem(Carried(1006));
  // The last missing item starts the brew at once, within the same call.
  EXPECT_EQ(b->DiscardItem(chef), 1);
  EXPECT_EQ(b->GetState(), WineState::WS_CLOCK_COUNT);
  chef.AddItem(Carried(1006));
  EXPECT_EQ(b->DiscardItem(chef), 0) << "brewing takes nothing";
  EXPECT_EQ(chef.GetAllItems().size(), 3u);
}

TEST_F(WineBucketTest, ABrewCountsDownToTheWineThenTheBoxOnATableAndItsServingDrawANewRecipe) {
  // One missing item and 65 seconds stored: a single drop starts a brew of known length.
  Store(1, R"([{"ItemId":1005,"NeedNum":1,"Num":0}])", 65);
  WineBucket* b = Make();
  Role chef(10001);
  chef.AddItem(Carried(1005));
  b->DiscardItem(chef);
  ASSERT_EQ(b->GetState(), WineState::WS_CLOCK_COUNT);
  // 65 - 64 = 1 second is left and the bucket is still brewing; the next tick reaches 0 and ends
  // it.
  for (int i = 0; i < 64; ++i) b->Tick(1);
  EXPECT_EQ(b->LeftTime(), 1);
  EXPECT_EQ(b->GetState(), WineState::WS_CLOCK_COUNT);
  b->Tick(1);
  EXPECT_EQ(b->GetState(), WineState::WS_GOT_WINE);
  EXPECT_TRUE(made.back()->transform().Find("BeerBox")->gameObject().activeSelf());
  b->TakeWine(nullptr);
  EXPECT_EQ(b->GetState(), WineState::WS_WAIT_MAKING);
  EXPECT_TRUE(made.back()->transform().Find("CleanPai")->gameObject().activeSelf());
  // The time goes back to 1800, not to the 65 this brew was stored with.
  EXPECT_EQ(b->LeftTime(), 1800);
  b->SetStateWineOnTable();
  b->ReMake();
  EXPECT_EQ(b->GetState(), WineState::WS_NEED_RES);
  // Two needs show that the recipe came from the fixture's row, since the stored one had a single
  // item.
  EXPECT_EQ(b->Needs().size(), 2u);
  // The new state is also written to the cache, so a bucket built later would restore it.
  EXPECT_EQ(Global::Instance().GetIntCache(WineBucket::StateKey(2), 0), 1);
}

TEST_F(WineBucketTest, RestoresKeepSoundRecordsAndStartANewRecipeForBadOnes) {
  struct Case {
    int state;
    const char* needs;
    WineState after;
    std::vector<WineRes> kept;  // empty: a new recipe was drawn
  };
  // The bad records are an unknown state 9, text that does not parse, an item that knownItem
  // refuses and a need of 0. States 2 and 4 are kept even with no needs stored.
  const Case cases[] = {
      {1, R"([{"ItemId":1006,"NeedNum":2,"Num":1}])", WineState::WS_NEED_RES, {{1006, 2, 1}}},
      {2, "", WineState::WS_CLOCK_COUNT, {}},
      {4, "", WineState::WS_WAIT_MAKING, {}},
      {9, R"([{"ItemId":1006,"NeedNum":2,"Num":1}])", WineState::WS_NEED_RES, {}},
      {1, "not json", WineState::WS_NEED_RES, {}},
      {1, R"([{"ItemId":4242,"NeedNum":2,"Num":1}])", WineState::WS_NEED_RES, {}},
      {1, R"([{"ItemId":1005,"NeedNum":0,"Num":0}])", WineState::WS_NEED_RES, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.needs);
    Store(c.state, c.needs);
    WineBucket* b = Make();
    EXPECT_EQ(b->GetState(), c.after);
    // An empty kept list means a new recipe just for WS_NEED_RES; for states 2 and 4 the needs are
    // not checked.
    if (!c.kept.empty()) {
      EXPECT_EQ(b->Needs(), c.kept);
    } else if (c.after == WineState::WS_NEED_RES) {
      EXPECT_EQ(b->Needs().size(), 2u) << "a new recipe";
    }
    b->gameObject().SetActive(false);
  }
}

TEST_F(WineBucketTest, AWaitWithNoWineOnAnyTableEndsInANewRecipeAfterSixtySeconds) {
  for (bool wineOnTable : {false, true}) {
    SCOPED_TRACE(wineOnTable);
    Store(4, "");
    // Built by hand instead of through Make, so that wineOnAnyKitchen is set before the bucket
    // wakes.
    auto* go = engine::GameObject::Create("Bucket");
    go->SetActive(false);
    engine::GameObject::Create("TradePoint", &go->transform());
    auto* b = go->AddComponent<WineBucket>();
    b->drawRecipe = [this] { return &row; };
    b->wineOnAnyKitchen = [wineOnTable] { return wineOnTable; };
    go->SetActive(true);
    made.push_back(go);
    engine.Frame(0);
    // After 59 seconds the wait still holds, and two more frames pass the sixty. The limit is thus
    // tested with a second to spare on either side, and with wine on a table the wait goes on.
    Frames(59, 1, [](float) {});
    EXPECT_EQ(b->GetState(), WineState::WS_WAIT_MAKING);
    Frames(2, 1, [](float) {});
    EXPECT_EQ(b->GetState(), wineOnTable ? WineState::WS_WAIT_MAKING : WineState::WS_NEED_RES);
    go->SetActive(false);
  }
}

}  // namespace

namespace {

TEST_F(WineBucketTest, TheMarkerShowsTheCountsThenTheTimeLeft) {
  Store(1, R"([{"ItemId":1005,"NeedNum":2,"Num":0}])", 65);
  WineBucket* b = Make();
  // The marker is looked up once and kept, so the later checks also show that the same marker
  // changes from counts to time.
  HUDWineMaking* hud = nullptr;
  for (const auto& h : HUDManager::Instance().Markers())
    if (auto* w = dynamic_cast<HUDWineMaking*>(h.get())) hud = w;
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->State(), 1);
  EXPECT_EQ(hud->RowText(1005), "0/2");
  Role chef(10001);
  chef.AddItem(Carried(1005));
  b->DiscardItem(chef);
  EXPECT_EQ(hud->RowText(1005), "1/2");
  chef.AddItem(Carried(1005));
  b->DiscardItem(chef);
  EXPECT_EQ(hud->State(), 2);
  EXPECT_EQ(hud->TimeText(), "01:05");
  EXPECT_EQ(hud->RowText(1005), "") << "the rows go when brewing starts";
}

}  // namespace

namespace {

// The first brew under its tutorial: a one-item recipe goes from the grape straight to the wine,
// a two-item one goes on to the barley first.
TEST_F(WineBucketTest, TheTutorialLeadsThroughOneAndTwoItemRecipes) {
  struct Case {
    const char* items;
    std::vector<int> stepsAfterEachDrop;
  };
  for (Case c : {Case{"1005", {1004}}, Case{"1005|1006", {1002, 1004}}}) {
    SCOPED_TRACE(c.items);
    // Wrapping one side in std::string compares the text; two plain char pointers would compare
    // addresses.
    row.Item = c.items, row.ItemMin = c.items == std::string("1005") ? "2" : "2|2";
    // Equal minimum and maximum fix the count at 2, which makes the last check of the loop exact.
    row.ItemMax = row.ItemMin;
    // The step is set before Make because waking the bucket is what moves it from 999 to 1000.
    Global::Instance().SetWineGuideStep(999);
    Store(1, "");
    WineBucket* b = Make();
    EXPECT_EQ(Global::Instance().WineGuideStep(), 1000);
    for (const WineRes& n : b->Needs()) EXPECT_EQ(n.NeedNum, 1) << "one of each item";
    b->AfterTake(101006);
    EXPECT_EQ(Global::Instance().WineGuideStep(), 1000) << "the barley farm is not the first step";
    b->AfterTake(101005);
    EXPECT_EQ(Global::Instance().WineGuideStep(), 1001);
    Role chef(10001);
    chef.AddItem(Carried(1005));
    b->DiscardItem(chef);
    // With one item the step jumps from 1001 to 1004. With two it goes to 1002, then 1003 when the
    // barley is taken, and 1004 after the second drop.
    EXPECT_EQ(Global::Instance().WineGuideStep(), c.stepsAfterEachDrop[0]);
    if (c.stepsAfterEachDrop.size() > 1) {
      b->AfterTake(101006);
      EXPECT_EQ(Global::Instance().WineGuideStep(), 1003);
      chef.AddItem(Carried(1006));
      b->DiscardItem(chef);
      EXPECT_EQ(Global::Instance().WineGuideStep(), c.stepsAfterEachDrop[1]);
    }
    EXPECT_EQ(b->GetState(), WineState::WS_CLOCK_COUNT);
    b->TakeWine(nullptr);
    EXPECT_EQ(Global::Instance().WineGuideStep(), 1005);
    b->SetStateWineOnTable();
    // Serving ends the tutorial before ReMake draws; at step 0 the recipe asks for its own 2
    // again, not the tutorial's 1.
    b->WineServed();
    EXPECT_EQ(Global::Instance().WineGuideStep(), 0);
    b->ReMake();
    EXPECT_EQ(b->Needs()[0].NeedNum, 2) << "after the tutorial the recipe's own counts";
    b->gameObject().SetActive(false);
  }
}

}  // namespace
