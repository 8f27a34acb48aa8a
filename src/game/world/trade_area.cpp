/*
 * Runs a pad from trigger events: entering records the player, each stay step adds stand time, and
 * once that is served Act pays, asks for a video or trades. Init must come first, because the
 * enter and stay steps do nothing while `_isInit` is false, and Video lowers the same flag while
 * its advert is open. `_isTraded` stops a second trade within one visit.
 */
#include "game/world/trade_area.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/ui/graphic.h"
#include "game/bridge/ad_manager.h"
#include "game/buildings/building_world.h"
#include "game/characters/player.h"
#include "game/data/item_rows.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/live_scene.h"

namespace game {

namespace {
constexpr int kAdFailWords = 65;
constexpr int kWineBox = 1009;
constexpr int kBeef = 2017, kChicken = 2018;
constexpr int kBeefWords = 10005;
constexpr int kChickenWords = 10006;
}  // namespace

void RegisterTradeArea() { engine::ComponentRegistry::Instance().Register<TradeArea>("TradeArea"); }

void TradeArea::Init(int needMoney, int itemId, TradeAction tradeAction, bool isNeedVideo,
                     const std::string& iconName, bool needDestory, float cd, bool notTradeItem) {
  _bubble.FindTradeBubble(transform());
  NeedMoney = std::max(0, needMoney);
  ItemId = itemId;
  _tradeAction = std::move(tradeAction);
  _isNeedVideo = isNeedVideo;
  _needDestroy = needDestory;
  _cd = cd;
  _notTradeItem = notTradeItem;
  _row = bworld::ItemRow(itemId);
  // A missing row does not stop the pad: it still runs, but the traded item then has an empty
  // prefab name and no model.
  if (!_row) LOG_ERROR("trade pad: item {} has no item row; it shows no name or icon of its own", itemId);

  if (_bubble.cashImage) _bubble.cashImage->SetActive(NeedMoney > 0);
  if (_bubble.iconImage) _bubble.iconImage->SetActive(NeedMoney == 0);
  _cashText = NeedMoney > 0 ? std::to_string(NeedMoney) : std::string();
  if (_bubble.nameText && _row) _bubble.nameText->text = _row->Desc;
  // For these two items words stand where the price would be, until the first payment in PayStep
  // overwrites them with the amount left.
  if (itemId == kChicken) _cashText = LanguageTool::GetLang(kChickenWords);
  if (itemId == kBeef) _cashText = LanguageTool::GetLang(kBeefWords);
  if (_bubble.cashText) _bubble.cashText->text = _cashText;
  _iconName = !iconName.empty() ? iconName : (_row ? "Icon/" + _row->Icon : std::string());
  if (_bubble.icon && !_iconName.empty()) LoadImageTool::LoadImage(_bubble.icon.Get(), _iconName, false);

  _bubble.SetFill(0);
  _isInit = true;
  _waitingVideo = false;
  _currentMoney = 0;
  // Rounding up keeps a small price from giving a step of 0, which would never pay off. A price of
  // 110 gives 5.5, so 6 a step: eighteen steps pay 108 and the nineteenth pays the last 2.
  _costOnce = static_cast<int>(std::ceil(static_cast<float>(NeedMoney) / 20.0f));
  _isTraded = false;
  _playerIn = false;
  _videoShown = isNeedVideo;
  if (_bubble.videoIcon) _bubble.videoIcon->SetActive(isNeedVideo);
  if (_bubble.freeIcon) _bubble.freeIcon->SetActive(!isNeedVideo);
  _bubble.ShowNotEnough(false);
  _bubble.SetBubbleScale(1);
}

void TradeArea::Destroy() {
  _isTraded = true;
  _isInit = false;
  _waitingVideo = false;
  if (Player* p = HeldPlayer()) p->InTrade = false;
  _standSound.Stop();
  _tradeAction = nullptr;
  if (_bubble.videoIcon) _bubble.videoIcon->SetActive(false);
  engine::GameObject& go = gameObject();
  if (SPool* pool = SimplePool::Instance().GetPool(kPool)) pool->Recycle(&go);
  else LOG_ERROR("trade pad: no pool \"{}\" to go back to", kPool);
  // Freed at the end of the frame: this may run inside the pad's own trigger handler.
  engine::Destroy(static_cast<engine::Component*>(this));
}

void TradeArea::OnDisable() { _standSound.Stop(); }

Player* TradeArea::HeldPlayer() const {
  // The life token is tested before the raw pointer is handed out, as `_player` may point to a
  // player that has since been destroyed.
  if (_player && !_playerLife.expired()) return _player;
  return LivePlayer();
}

// A player chasing the thief or swatting grasshoppers cannot take what the pad hands out.
bool TradeArea::CanTakeItems(const Player& player) const {
  return !player.IsFull() && !player.IsCapturing() && !player.IsDeinsectization();
}

void TradeArea::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PadPlayerOf(other)) PlayerEnter(*player);
}

void TradeArea::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PadPlayerOf(other)) PlayerStay(*player, static_cast<float>(engine::Physics::StepTime()));
}

// Unlike enter and stay, leaving is not gated by `_isInit`, so PlayerExit can clear the trading
// flag and wake a pad that waits for its video.
void TradeArea::OnTriggerExit(engine::Collider& other) {
  if (OnPlayerLayer(other)) PlayerExit(PadPlayerOf(other));
  else OtherExit();
}

void TradeArea::PlayerEnter(Player& player) {
  if (!_isInit) return;
  _timer = 0;
  _playerIn = true;
  _player = &player;
  _playerLife = player.LifeToken();
  _enterCash = Global::Instance().Cash();
  player.InTrade = true;
  _isCanShock = true;
  if (_cd <= 0) PlayerStay(player, 0);  // no stand time: the pad acts on the step
}

void TradeArea::PlayerStay(Player& player, float stepTime) {
  // A player who cannot take items pauses the stand time rather than resetting it, as the timer is
  // left untouched.
  if (!_isInit || !_playerIn || !CanTakeItems(player)) return;
  _standSound.Start();
  _timer += stepTime;
  _bubble.SetFill(_cd > 0 ? std::min(_timer / _cd, 1.0f) : 1.0f);
  // The timer is not reset after the stand time is served, so each later physics step reaches Act
  // again. That is how the price is paid bit by bit during one stay.
  if (_cd > 0 && _timer <= _cd) return;
  _standSound.Stop();
  Act(player);
}

void TradeArea::Act(Player& player) {
  if (_notTradeItem) {
    TradeSuccess();
    return;
  }
  _bubble.SetBubbleScale(1);
  // A free pad counts as paid off from the start (0 >= 0), so an empty purse does not refuse it.
  const bool paidOff = _currentMoney >= NeedMoney;
  if (Global::Instance().Cash() <= 0 && !paidOff && NeedMoney > 0) NotEnough();
  else if (NeedMoney != 0 && !paidOff) PayStep(player);
  else if (_isNeedVideo) Video();
  else TradeSuccess();
}

void TradeArea::PayStep(Player&) {
  Global& profile = Global::Instance();
  // The smallest of the three wins, so a payment neither overdraws the purse nor overshoots the
  // price: with 108 of 110 paid, a step of 6 and 50 in cash, it takes 2.
  const int pay = std::min({profile.Cash(), _costOnce, NeedMoney - _currentMoney});
  profile.AddCash(-pay, CostType::CT_TARDE);
  _currentMoney += pay;
  _enterCash += pay;
  _cashText = std::to_string(NeedMoney - _currentMoney);
  if (_bubble.cashText) _bubble.cashText->text = _cashText;
  // What was paid so far stays in `_currentMoney` when the player walks off, so the next visit
  // goes on from there; only Init sets it back to 0.
  if (_currentMoney < NeedMoney) return;
  if (engine::GameObject* bg = _bubble.bg.Get()) bg->SetActive(false);
  TradeSuccess();
}

void TradeArea::NotEnough() {
  _bubble.ShowRefused(_isCanShock);
}

void TradeArea::TradeSuccess() {
  // Stay steps go on after a trade while the player stands here. OtherExit lowers the flag when
  // the player leaves, which opens the pad for another trade.
  if (_isTraded) return;
  if (_notTradeItem) {
    // An action-only pad passes a null item, so its action must not dereference it.
    if (_tradeAction) _tradeAction(nullptr);
    _playerIn = false;
    _isTraded = true;
    _bubble.SetBubbleScale(0.8f);
    _bubble.SetFill(0);
    return;
  }
  _isTraded = true;
  auto item = std::make_shared<Item>();
  item->ItemId = ItemId;
  item->Prefab = _row ? _row->Prefab : std::string();
  SPool* pool = item->Prefab.empty() ? nullptr : SimplePool::Instance().GetPool(item->Prefab);
  item->go = pool ? pool->Spawn(true) : nullptr;
  if (!item->go) LOG_ERROR("trade pad: no model for item {} (pool \"{}\")", ItemId, item->Prefab);
  TradeAction action = _tradeAction;  // Destroy below drops the pad's own copy
  // The creator's action sees the item before the player takes it.
  if (action) action(item);
  if (Player* player = HeldPlayer()) player->Take(item);
  else LOG_ERROR("trade pad: item {} made with no player to take it", ItemId);
  if (_needDestroy) Destroy();
}

void TradeArea::Video() {
  if (_isTraded) return;
  // Keeps the following stay steps from asking for a second video while this one is open.
  _isInit = false;
  _waitingVideo = true;
  const ADType placement = ItemId == kWineBox ? ADType::MakeWine : ADType::GetBigFish;
  AskPadVideoFor(*this, &TradeArea::VideoAnswered, showRewardedAd,
                 std::to_string(GamePlayManager::Instance().SceneId()), placement, "trade pad");
}

void TradeArea::VideoAnswered(PadVideoAnswer answer) {
  if (!_waitingVideo) return;  // already answered
  _isInit = true;
  // This answer settles nothing: the pad is live again but `_waitingVideo` stays up, so a later
  // grant or failure is still accepted.
  if (answer == PadVideoAnswer::Other) return;
  _waitingVideo = false;
  if (answer == PadVideoAnswer::Granted) {
    TradeSuccess();
    return;
  }
  UIFunc::ShowTip(LanguageTool::GetLang(kAdFailWords));
  // Ends the visit for PlayerStay, which would otherwise ask for the video again on the next step.
  // The player has to step off and on to retry.
  _playerIn = false;
  NotEnough();
}

void TradeArea::PlayerExit(Player* player) {
  // Leaving always ends the trading flag, or thieves would never rob again.
  if (player) player->InTrade = false;
  // A pad waiting for its video is live again for the next visit; a late success still trades.
  if (_waitingVideo) _isInit = true;
  if (!_isInit) return;
  if (_playerIn) {
    _timer = 0;
    _playerIn = false;
    _bubble.SetFill(0);
    _bubble.ShowNotEnough(false);
    _standSound.Stop();
    const int cash = Global::Instance().Cash();
    if (cash != _enterCash && (ItemId == kBeef || ItemId == kChicken))
      if (AdManager* ads = AdManager::Instance())
        ads->SendCashChangeEvent(GamePlayManager::Instance().SceneId(), cash, _currentMoney,
                                 static_cast<int>(CostType::CT_TARDE), 1);
  }
  // A player-layer collider that yields no player stops here, so the trade lock stays as it was.
  if (!player) return;
  OtherExit();
}

void TradeArea::OtherExit() {
  if (!_isInit) return;
  _isTraded = false;
  _playerIn = false;
  _isCanShock = false;
}

}  // namespace game
