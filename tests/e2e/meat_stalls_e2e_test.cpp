// The seaside market's beef and chicken stalls played headless through the real start-up chain on
// a stored profile with both stalls bought: the pad opens the purchase form after its stand time,
// the form's buttons are tapped as a finger would, the cash goes at once and the pieces follow one
// every 0.1 s; hands that fill or turn to the net mid hand-out get the rest paid back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/error_count.h"
#include "autoplay/meat_buyer.h"
#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/store/temp_dir.h"
#include "engine/transform.h"
#include "framework/ui/form_service.h"
#include "game/activities/meat_shop.h"
#include "game/app/application.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/startup_failure.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/scene.h"
#include "game/world/spawner_manager.h"
#include "game/world/trade_area.h"
#include "game/world/startup_chain.h"

namespace game {
namespace {

using engine::Vec3;
constexpr int kBeef = 2017, kChicken = 2018;

// A fresh folder is moved to the seaside market with everything up to both stalls bought, then
// entered again from what was stored.
class MeatStalls : public SecondStreetChain {
 protected:
  void Start(bool fresh) { BootSecondStreet(fresh, 2009, 100'000); }
  MeatShop* Stall(const char* name) {
    engine::Transform* t = scene->Root()->Find(name);
    return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<MeatShop>() : nullptr;
  }
  TradeArea* Pad(MeatShop& stall) {
    return stall.TradePoint ? stall.TradePoint->gameObject().GetComponentInChildren<TradeArea>() : nullptr;
  }
  MeatShopUI* Form() {
    fw::UIForm* f = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(MeatShopUI::kFormName));
    return f ? f->LogicAs<MeatShopUI>() : nullptr;
  }
  // Stands on the stall's pad until its form opens, then steps off.
  MeatShopUI* OpenAt(MeatShop& stall) {
    TradeArea* pad = Pad(stall);
    if (!pad) return nullptr;
    GoTo(pad->transform().position());
    RunUntil([&] { return Form() != nullptr; }, 3);
    GoTo({0, 0, 0});
    Run(0.5f);  // the form's opening fade
    return Form();
  }
  bool Tap(const char* widget) {
    // A finger of the test's own: pressed and lifted at the widget's centre in one go.
    engine::GameObject* w = autoplay::FormWidget(MeatShopUI::kFormName, std::string("Panel/") + widget);
    std::optional<engine::Vec2> at = w ? autoplay::TapPoint(*w) : std::nullopt;
    const bool tapped = at.has_value();
    if (tapped) {
      engine::Input::Current().PointerDown(*at);
      engine::Input::Current().PointerUp(*at);
    }
    Run(0.35f);  // the buttons drop clicks closer than 0.3 s
    return tapped;
  }
  int Carried(int item) {
    int n = 0;
    for (auto& it : player->GetAllItems()) n += it->ItemId == item;
    return n;
  }
  int Cash() { return Global::Instance().Cash(); }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<Item>();
      item->ItemId = kChicken;
      player->Take(item);
    }
  }
  void Empty() {
    for (auto& item : player->GetAllItems()) player->DestroyItem(item);
    player->GetAllItems().clear();
    player->ReCalcHeight();
  }
  std::string Analytics() {
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

};

TEST_F(MeatStalls, StandingOnTheBeefPadBuysThreePiecesStackedOnTheChef) {
  autoplay::ErrorCount errors;
  Start(true);
  MeatShop* beef = Stall("MeatShop");
  ASSERT_NE(beef, nullptr) << "the beef stall shows on a stored profile";
  ASSERT_NE(Pad(*beef), nullptr) << "with its pad";
  GoTo(Pad(*beef)->transform().position());
  Run(0.5f);
  EXPECT_EQ(Form(), nullptr) << "not before the stand time";
  ASSERT_TRUE(RunUntil([&] { return Form() != nullptr; }, 1.5f));
  GoTo({0, 0, 0});
  Run(0.5f);
  MeatShopUI* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Num(), 1);
  EXPECT_TRUE(Tap("BtnAdd"));
  EXPECT_TRUE(Tap("BtnAdd"));
  ASSERT_EQ(form->Num(), 3);
  const int before = Cash();
  ASSERT_TRUE(Tap("BtnBuy"));
  EXPECT_EQ(Cash(), before - 3 * beef->Price) << "paid at once";
  ASSERT_TRUE(RunUntil([&] { return Carried(kBeef) == 3; }, 1)) << "three pieces on the chef";
  EXPECT_EQ(Cash(), before - 3 * beef->Price);
  EXPECT_NE(Analytics().find("BuyMeat"), std::string::npos);
  Run(1);
  EXPECT_EQ(Form(), nullptr);
  // The bucket is wine making's own and says once per run that it is not built yet.
  for (const std::string& line : errors.First())
    if (line != "buildings: wine bucket not built") ADD_FAILURE() << line;
}

TEST_F(MeatStalls, TheStallsHandOutTheirOwnPiecesWithinWhatTheChefCanCarry) {
  Start(true);
  MeatShop* beef = Stall("MeatShop");
  MeatShop* chicken = Stall("ChickenShop");
  ASSERT_TRUE(beef && chicken);

  // Carrying 3 of 5: one or two pieces.
  player->Capacity = 5;
  Fill(3);
  MeatShopUI* form = OpenAt(*chicken);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Max(), 2);
  EXPECT_TRUE(form->TitleChicken->activeSelf());
  for (int i = 0; i < 3; ++i) Tap("BtnAdd");
  EXPECT_EQ(form->Num(), 2);
  Tap("BtnClose");
  Run(0.5f);
  EXPECT_EQ(Form(), nullptr);

  // Full hands: tip 104 and no form.
  Fill(2);
  ASSERT_TRUE(player->IsFull());
  GoTo(Pad(*beef)->transform().position());
  EXPECT_TRUE(RunUntil([&] { return GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset(UIFunc::kTipForm)); },
                       1.5f))
      << "tip 104";
  EXPECT_EQ(Form(), nullptr);
  GoTo({0, 0, 0});
  Empty();

  // Four pieces from the beef stall: cash at once, a piece every 0.1 s, no chicken.
  player->Capacity = 10;
  form = OpenAt(*beef);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 3; ++i) Tap("BtnAdd");
  ASSERT_EQ(form->Num(), 4);
  const int before = Cash();
  form->Buy();
  EXPECT_EQ(Cash(), before - 4 * beef->Price);
  app->Frame();  // the purchase event is delivered
  std::vector<int> counts;
  for (int i = 0; i < 10; ++i) {
    app->Frame();
    counts.push_back(Carried(kBeef));
  }
  // 50 ms frames counted from the one that delivered the event: 0.1, 0.2, 0.3 and 0.4 s.
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 4, 4}));
  EXPECT_EQ(Carried(kChicken), 0);

  // The net mid hand-out: the pieces not yet taken are paid back.
  Empty();
  form = OpenAt(*beef);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 3; ++i) Tap("BtnAdd");
  const int cash = Cash();
  form->Buy();
  ASSERT_TRUE(RunUntil([&] { return Carried(kBeef) == 1; }, 1));
  player->SetCaptureStatus(true);
  Run(1);
  player->SetCaptureStatus(false);
  EXPECT_EQ(Carried(kBeef), 1);
  EXPECT_EQ(Cash(), cash - beef->Price) << "three of four paid back";
  EXPECT_EQ(beef->Pending(), 0);
}

TEST_F(MeatStalls, TheBotBuysWhatTheShelfLacksAndClosesAFormItDidNotWant) {
  Start(true);
  MeatShop* beef = Stall("MeatShop");
  ASSERT_NE(beef, nullptr);
  autoplay::MeatBuyer buyer;
  autoplay::Tapper tapper(engine::Input::Of(app->Engine()));
  auto play = [&](const autoplay::View& view, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      tapper.Frame();
      buyer.Frame(app->CurrentGame()->GameTime, view, tapper);
      app->Frame();
    }
  };
  ASSERT_NE(OpenAt(*beef), nullptr);
  play(autoplay::View{}, 1);
  EXPECT_EQ(Form(), nullptr) << "nothing lacks beef";
  EXPECT_EQ(buyer.Declined(), 1);

  autoplay::View lacking;
  lacking.meatWants = {{kBeef, {}, 2, {}, 0}, {kChicken, {}, 4, {}, 0}};
  const int before = Cash();
  ASSERT_NE(OpenAt(*beef), nullptr);
  play(lacking, 3);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(buyer.Purchases(), 1);
  EXPECT_EQ(Carried(kBeef), 2) << "the beef shelf's lack, not the chicken's";
  EXPECT_EQ(Cash(), before - 2 * beef->Price);
}

}  // namespace
}  // namespace game
