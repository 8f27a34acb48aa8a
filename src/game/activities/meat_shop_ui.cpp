/*
 * Works the purchase form from opening to payment. OnOpen takes the stall's terms, works out how
 * many more pieces the chef can carry and starts the count at 1. The plus and minus buttons then
 * go through ChangeCount, which redraws the count, the total and the buy button together. Buy
 * tests the count and the cash again, announces the purchase, takes the cash, reports it and
 * closes the form. The registration at the end exposes the stall's and the form's fields by name.
 */
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "game/activities/meat_shop.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/live_scene.h"

namespace game {

void MeatShopUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  _num = 0;
  if (BtnClose) BtnClose->onClick.AddListener([this] { Close(); });
  // The range is tested here because ChangeCount adds without clamping.
  if (BtnAdd) BtnAdd->onClick.AddListener([this] { if (_num < _max) ChangeCount(1); });
  if (BtnSub) BtnSub->onClick.AddListener([this] { if (_num > 1) ChangeCount(-1); });
  if (BtnBuy) BtnBuy->onClick.AddListener([this] { Buy(); });
}

void MeatShopUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _bought = false;
  if (const auto* p = std::any_cast<MeatParam>(&userData)) _param = *p;
  else LOG_ERROR("meat stall form: opened without a stall's terms");
  // What the chef can still carry, less the pieces an earlier purchase is still handing over.
  if (Player* player = LivePlayer())
    _max = std::max(0, player->Capacity - static_cast<int>(player->GetAllItems().size()) - _param.Pending);
  // Any item other than kChicken gets the beef title and picture.
  const bool chicken = _param.ItemId == kChicken;
  if (TitleChicken) TitleChicken->SetActive(chicken);
  if (TitleBeef) TitleBeef->SetActive(!chicken);
  if (Meat)
    LoadImageTool::LoadImage(Meat.Get(), chicken ? "MeatShop/pelm_butcher_chicken" : "MeatShop/pelm_butcher_beef", true);
  // Starting from 0 makes ChangeCount(1) land on exactly 1 and draw the new price. With no room
  // left _max is 0, the count still shows 1, and Buy refuses because 1 > 0.
  _num = 0;
  ChangeCount(1);
}

void MeatShopUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  _num = 0;
  UGuiForm::OnClose(isShutdown, userData);
}

void MeatShopUI::ChangeCount(int d) {
  _num += d;
  if (CountText) CountText->text = std::to_string(_num);
  const int total = _num * _param.Price;
  // Cash equal to the total is enough. At a price of 30 and a count of 3 the total is 90: cash of
  // 90 leaves the button usable, 89 disables it.
  const bool short_ = Global::Instance().Cash() < total;
  if (BuyStateImage)
    LoadImageTool::LoadImage(BuyStateImage.Get(),
                             short_ ? "MeatShop/pelm_butcher_q_btn_r" : "MeatShop/pelm_butcher_q_btn_y", false);
  if (BtnBuy) BtnBuy->interactable = !short_;
  if (Price) Price->text = UIFunc::ShiftNumK(total);
}

void MeatShopUI::Buy() {
  // Once per opening; a count the cash cannot cover (or nothing to carry) buys nothing.
  const int total = _num * _param.Price;
  if (_bought || _num <= 0 || _num > _max || Global::Instance().Cash() < total) return;
  _bought = true;
  EventExtension::Fire(GameEntry::Event(), CustomEventType::BuyMeat, this, _param.ItemId, _num);
  Global::Instance().AddCash(-total, CostType::CT_BUYMEAT);
  if (AdManager* ads = AdManager::Instance()) {
    Game* game = CurrentGame();
    // The balance is read after AddCash, so the report carries what is left after paying. Without
    // a running game the scene id comes from Global and the time is 0.
    ads->SendBuyMeatEvent(Global::Instance().Cash(), game ? game->SceneId() : Global::Instance().CurrentSceneId(),
                          _param.ItemId, total, game ? static_cast<int>(game->SceneTime) : 0);
  }
  Close();
}

void RegisterMeatShop() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("MeatShop")) return;
  r.Register<MeatShop>("MeatShop")
      .Field("ItemId", &MeatShop::ItemId)
      .Field("TradePoint", &MeatShop::TradePoint)
      .Field("Price", &MeatShop::Price)
      .Field("BuyTime", &MeatShop::BuyTime)
      .Field("MeatPoint", &MeatShop::MeatPoint);
  r.Register<MeatShopUI>(MeatShopUI::kFormName)
      .Inherit<UGuiForm>()
      .Field("CountText", &MeatShopUI::CountText)
      .Field("Price", &MeatShopUI::Price)
      .Field("BtnClose", &MeatShopUI::BtnClose)
      .Field("BtnAdd", &MeatShopUI::BtnAdd)
      .Field("BtnSub", &MeatShopUI::BtnSub)
      .Field("BtnBuy", &MeatShopUI::BtnBuy)
      .Field("TitleBeef", &MeatShopUI::TitleBeef)
      .Field("TitleChicken", &MeatShopUI::TitleChicken)
      .Field("Meat", &MeatShopUI::Meat)
      .Field("BuyStateImage", &MeatShopUI::BuyStateImage);
}

}  // namespace game
