/*
 * Drives a trade pad by hand, without physics: the tests call its enter, stay and exit methods
 * themselves and count what it takes from the player and gives back. The fixture builds a pooled
 * pad with its bubble and catches both the action callback and the advert request, so a test
 * decides when and how often an advert answers. After its delay a pad takes cash in steps, asks
 * for a video or acts at once, depending on the terms given to Init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "framework/data_table/data_table.h"
#include "game/buildings/building_world.h"
#include "game/characters/player.h"
#include "game/data/item_rows.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/trade_area.h"

using namespace game;

namespace {

// At this step 50 calls make 1 s and 25 make 0.5 s; the pad acts on the call after that, hence the
// 51 and 26 in the tests.
constexpr float kStep = 0.02f;
// Tab-separated: column names, column types, then rows whose leading tab leaves the first column
// empty so that the id falls under Id. The Prefab names match pools made in SetUp.
const char* const kItems =
    "#\tId\tType\tPrefab\tTypei\tName\tItemTake\tDesc\tIcon\tCost\tHeight\tItemGroup\tProductFromBuilding\tOutput\tCostShow\n"
    "#\tint\tint\tstring\tint\tstring\tstring\tstring\tstring\tint\tfloat\tint\tstring\tint\tint\n"
    "\t1008\t1\tBigFish\t0\tbig fish\t\tBig fish\titem_bigfish\t0\t0.6\t5\t1\t21008\t0\n"
    "\t1009\t1\tWineBox\t0\twine\t\tWine\titem_winebox\t0\t0.5\t6\t2\t21009\t0\n"
    "\t2017\t1\tBeef\t0\tbeef\t\tBeef\titem_beef\t0\t0.3\t7\t9\t0\t0\n";

struct TradeAreaTest : game::testing::HeadlessFrame {
  fw::DataTable<TBItemBase> items;
  std::unique_ptr<Player> player;
  std::vector<ItemPtr> handed;
  int actions = 0;
  std::vector<TradeArea::RewardCallback> answers;
  std::vector<ADType> placements;
  engine::GameObject* poolRoot = nullptr;

  void SetUp() override {
    HeadlessFrame::SetUp();
    ASSERT_TRUE(items.ReadText(kItems, "items").ok);
    // The link captures the fixture, so TearDown clears it before the table goes away.
    BuildingWorld::Current().itemTable = [this] { return &items; };
    poolRoot = engine::GameObject::Create("Pool");
    poolRoot->SetActive(false);
    for (const char* name : {"TradeArea", "BigFish", "WineBox", "Beef"})
      SimplePool::Instance().CreatePool(name, std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached(name)),
                                        1, 20, &poolRoot->transform());
    player = std::make_unique<Player>();
    player->Capacity = 4;
  }
  void TearDown() override {
    player.reset();
    BuildingWorld::Current().itemTable = nullptr;
    HeadlessFrame::TearDown();
  }

  // A pad from the pool with its bubble, set up on these terms.
  TradeArea* MakePad(int price, int item, bool video, bool destroy, float cd, bool actionOnly) {
    engine::GameObject* go = SimplePool::Instance().GetPool("TradeArea")->Spawn(true);
    go->transform().SetParent(nullptr, false);
    auto* canvas = engine::GameObject::Create("TipsCanvas", &go->transform());
    auto* bg = engine::GameObject::Create("Bg", &canvas->transform());
    auto* cash = engine::GameObject::Create("CashImage", &bg->transform());
    engine::GameObject::Create("CashText", &cash->transform())->AddComponent<engine::Text>();
    engine::GameObject::Create("ProgressImage", &bg->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("NotEnoughImage", &bg->transform());
    auto* icon = engine::GameObject::Create("IconImage", &bg->transform());
    engine::GameObject::Create("VideoIcon", &icon->transform());
    engine::GameObject::Create("FreeIcon", &icon->transform());
    auto* pad = go->AddComponent<TradeArea>();
    // Keeps the callback instead of answering, so the pad goes on waiting until a test calls
    // answers[0].
    pad->showRewardedAd = [this](const std::string&, ADType p, TradeArea::RewardCallback cb) {
      placements.push_back(p);
      answers.push_back(std::move(cb));
    };
    pad->Init(price, item, [this](const ItemPtr& it) { ++actions, handed.push_back(it); }, video, "", destroy, cd,
              actionOnly);
    return pad;
  }
  void Cash(int amount) {
    Global& g = Global::Instance();
    // Adds the difference, which may be negative, so the balance becomes exactly the amount
    // whatever it was before: from 1000, Cash(5) adds -995.
    g.AddCash(amount - g.Cash(), CostType::CT_TAX);
  }
  // Enters and stands for `steps` physics steps.
  void Stand(TradeArea& pad, int steps) {
    pad.PlayerEnter(*player);
    for (int i = 0; i < steps; ++i) pad.PlayerStay(*player, kStep);
  }
};

TEST_F(TradeAreaTest, PricedPadTakesTwentiethsRoundedUpAndActsAfterTheLastStep) {
  Cash(1000);
  TradeArea* pad = MakePad(250, 1008, false, false, 1, false);
  EXPECT_EQ(pad->CostOnce(), 13) << "250 / 20 = 12.5, rounded up";
  EXPECT_EQ(pad->CashText(), "250");
  Stand(*pad, 51);  // 1 s of standing, then the first paying step
  EXPECT_EQ(pad->CurrentMoney(), 13);
  EXPECT_EQ(Global::Instance().Cash(), 987);
  // 18 more payments make 19 in all, 19 * 13 = 247; a full 20th step would reach 260, so the last
  // one is cut to the remaining 3.
  for (int i = 0; i < 18; ++i) pad->PlayerStay(*player, kStep);
  EXPECT_EQ(pad->CurrentMoney(), 247);
  EXPECT_EQ(actions, 0);
  pad->PlayerStay(*player, kStep);  // the 20th pays the last 3
  EXPECT_EQ(pad->CurrentMoney(), 250);
  EXPECT_EQ(Global::Instance().Cash(), 750);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(player->GetAllItems().size(), 1u);
}

TEST_F(TradeAreaTest, PricedPadWithoutCashShowsNotEnoughAndResumesWhenCashComes) {
  Cash(0);
  TradeArea* pad = MakePad(250, 1008, false, false, 1, false);
  Stand(*pad, 51);
  EXPECT_TRUE(pad->NotEnoughShown());
  EXPECT_EQ(pad->CurrentMoney(), 0);
  // 5 is less than one step of 13: the pad takes what there is, and at once, without a new 1 s
  // wait.
  Cash(5);
  pad->PlayerStay(*player, kStep);
  EXPECT_EQ(pad->CurrentMoney(), 5);
}

TEST_F(TradeAreaTest, BigFishPadHandsTheFishFreeFirstAndByVideoLater) {
  struct Case {
    bool video;
    int actsBeforeAnswer;
  };
  for (Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.video);
    actions = 0, answers.clear(), placements.clear();
    player->GetAllItems().clear();
    TradeArea* pad = MakePad(0, 1008, c.video, true, 1, false);
    // The pad gives its object back to the pool during the trade, so the object is followed
    // through a handle taken beforehand.
    engine::Handle<engine::GameObject> go(&pad->gameObject());
    EXPECT_EQ(pad->VideoIconShown(), c.video);
    Stand(*pad, 50);
    EXPECT_EQ(actions, 0) << "not before 1 s";
    pad->PlayerStay(*player, kStep);
    EXPECT_EQ(actions, c.actsBeforeAnswer);
    if (c.video) {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(placements[0], ADType::GetBigFish);
      answers[0]("AdSuccess");
    }
    EXPECT_EQ(actions, 1);
    ASSERT_EQ(player->GetAllItems().size(), 1u);
    EXPECT_EQ(player->GetAllItems()[0]->ItemId, 1008);
    EXPECT_FALSE(player->InTrade) << "the pad removed itself";
    EXPECT_EQ(go->transform().parent(), &poolRoot->transform()) << "back in its pool";
    // The component's removal is complete once a frame has run; after that the pooled object
    // carries no old pad into its next use.
    engine.Frame(0.02);
    EXPECT_EQ(go->GetComponent<TradeArea>(), nullptr);
  }
}

TEST_F(TradeAreaTest, ActionOnlyPadActsOncePerVisitAndNeverTakesCash) {
  Cash(500);
  TradeArea* pad = MakePad(150, 2017, false, false, 0.5f, true);
  Stand(*pad, 26);
  // A second enter without an exit between is still the same visit: 100 more steps, 2 s or four
  // times the delay, must not act again.
  Stand(*pad, 100);
  EXPECT_EQ(actions, 1) << "once per visit";
  EXPECT_EQ(handed[0], nullptr) << "no item";
  EXPECT_EQ(Global::Instance().Cash(), 500);
  pad->PlayerExit(player.get());
  Stand(*pad, 26);
  EXPECT_EQ(actions, 2) << "again after stepping off and on";
}

TEST_F(TradeAreaTest, PadWaitsWhileThePlayerCannotTakeTheItem) {
  struct Case {
    const char* name;
    std::function<void(Player&)> block, unblock;
  };
  const Case cases[] = {
      {"full load", [](Player& p) { p.Capacity = 0; }, [](Player& p) { p.Capacity = 4; }},
      {"capturing the thief", [](Player& p) { p.SetCaptureStatus(true); }, [](Player& p) { p.SetCaptureStatus(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions = 0;
    player->GetAllItems().clear();
    TradeArea* pad = MakePad(0, 1008, false, true, 1, false);
    c.block(*player);
    Stand(*pad, 200);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(player->GetAllItems().empty()) << "no fish lost while it cannot be taken";
    c.unblock(*player);
    // 51 steps are enough even if the wait starts afresh. The pad removes itself when it acts, but
    // no frame runs in this loop, so any calls left over still reach an existing object.
    for (int i = 0; i < 51; ++i) pad->PlayerStay(*player, kStep);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(player->GetAllItems().size(), 1u);
  }
}

TEST_F(TradeAreaTest, LeavingAlwaysClearsTheTradingFlag) {
  struct Case {
    const char* name;
    bool waitVideo;
  };
  for (Case c : {Case{"standing", false}, Case{"waiting for the video", true}}) {
    SCOPED_TRACE(c.name);
    TradeArea* pad = MakePad(0, 1008, true, true, 1, false);
    // 10 steps are 0.2 s, short of the delay, so no video is asked for; 51 steps leave the pad
    // waiting, since nothing here answers it.
    Stand(*pad, c.waitVideo ? 51 : 10);
    EXPECT_TRUE(player->InTrade);
    EXPECT_EQ(pad->IsWaitingForVideo(), c.waitVideo);
    pad->PlayerExit(player.get());
    EXPECT_FALSE(player->InTrade);
    EXPECT_TRUE(pad->IsLive()) << "a pad waiting for its video is live again";
    pad->Destroy();
    engine.Frame(0.02);
  }
}

TEST_F(TradeAreaTest, VideoAnswersTradeOnceAndOnlyForALivePad) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    bool leave, remove;
    int trades;
  };
  const Case cases[] = {
      {"success", {"AdSuccess"}, false, false, 1},
      {"failure", {"AdFail"}, false, false, 0},
      {"no answer, then leaving", {}, true, false, 0},
      {"late success after leaving", {"AdSuccess"}, true, false, 1},
      {"two successes", {"AdSuccess", "AdSuccess"}, false, false, 1},
      {"success after removal", {"AdSuccess"}, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions = 0, answers.clear();
    player->GetAllItems().clear();
    TradeArea* pad = MakePad(0, 1009, true, true, 1, false);
    Stand(*pad, 51);
    ASSERT_EQ(answers.size(), 1u);
    // The placement follows the item: 1009 asks for MakeWine, 1008 for GetBigFish. The list is not
    // cleared between cases, so the newest entry is read.
    EXPECT_EQ(placements.back(), ADType::MakeWine);
    EXPECT_FALSE(pad->IsLive()) << "the pad ignores the player while the video runs";
    if (c.leave) pad->PlayerExit(player.get());
    // The frame completes the removal, so the answer arrives when the component is gone; the
    // stored callback must then do nothing.
    if (c.remove) {
      pad->Destroy();
      engine.Frame(0.02);
    }
    for (const std::string& a : c.answers) answers[0](a);
    EXPECT_EQ(actions, c.trades);
    EXPECT_EQ(player->GetAllItems().size(), static_cast<size_t>(c.trades));
    engine.Frame(0.02);
    // A pad that traded has removed itself, as it was made with destroy set, so the pointer may be
    // used only when there was neither a trade nor a removal. Such a pad is cleared away before
    // the next case.
    if (TradeArea* left = c.trades || c.remove ? nullptr : pad) {
      if (c.answers == std::vector<std::string>{"AdFail"}) {
        EXPECT_TRUE(left->NotEnoughShown());
      }
      left->Destroy();
      engine.Frame(0.02);
    }
  }
}

}  // namespace
