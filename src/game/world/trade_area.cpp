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
#include "game/frame/layer_tools.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_func.h"
#include "game/frame/vibrate_manager.h"
#include "game/frame/world_canvas_camera.h"
#include "game/progress/cost_type.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/live_scene.h"
#include "game/world/world_links.h"

namespace game {

namespace {
constexpr int kStandSound = 25;
constexpr int kAdFailWords = 65;
constexpr int kWineBox = 1009;
constexpr int kBeef = 2017, kChicken = 2018;
constexpr int kBeefWords = 10005;
constexpr int kChickenWords = 10006;

Player* PlayerOf(engine::Collider& other) {
  auto& links = WorldLinks::Current();
  Role* role = links.roleOf ? links.roleOf(other.gameObject()) : nullptr;
  return dynamic_cast<Player*>(role);
}

bool OnPlayerLayer(const engine::Collider& other) { return other.gameObject().layer() == LayerTools::Player(); }

engine::Handle<engine::GameObject> ObjectAt(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<engine::GameObject>(t ? &t->gameObject() : nullptr);
}
template <class T>
engine::Handle<T> WidgetAt(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}
}  // namespace

void RegisterTradeArea() { engine::ComponentRegistry::Instance().Register<TradeArea>("TradeArea"); }

void TradeArea::FindWidgets() {
  engine::Transform& t = transform();
  _bg = ObjectAt(t, "TipsCanvas/Bg");
  _cashImage = ObjectAt(t, "TipsCanvas/Bg/CashImage");
  _cashTextWidget = WidgetAt<engine::Text>(t, "TipsCanvas/Bg/CashImage/CashText");
  _progressImage = WidgetAt<engine::Image>(t, "TipsCanvas/Bg/ProgressImage");
  _notEnoughImage = ObjectAt(t, "TipsCanvas/Bg/NotEnoughImage");
  _iconImage = ObjectAt(t, "TipsCanvas/Bg/IconImage");
  _icon = WidgetAt<engine::Image>(t, "TipsCanvas/Bg/IconImage");
  _videoIcon = ObjectAt(t, "TipsCanvas/Bg/IconImage/VideoIcon");
  _freeIcon = ObjectAt(t, "TipsCanvas/Bg/IconImage/FreeIcon");
  _nameText = WidgetAt<engine::Text>(t, "TipsCanvas/NameText");
  if (engine::Transform* canvas = t.Find("TipsCanvas")) UseWorldCanvasCamera(canvas->gameObject());
}

void TradeArea::Init(int needMoney, int itemId, TradeAction tradeAction, bool isNeedVideo,
                     const std::string& iconName, bool needDestory, float cd, bool notTradeItem) {
  FindWidgets();
  NeedMoney = std::max(0, needMoney);
  ItemId = itemId;
  _tradeAction = std::move(tradeAction);
  _isNeedVideo = isNeedVideo;
  _needDestroy = needDestory;
  _cd = cd;
  _notTradeItem = notTradeItem;
  _row = bworld::ItemRow(itemId);
  if (!_row) LOG_ERROR("trade pad: item {} has no item row; it shows no name or icon of its own", itemId);

  if (_cashImage) _cashImage->SetActive(NeedMoney > 0);
  if (_iconImage) _iconImage->SetActive(NeedMoney == 0);
  _cashText = NeedMoney > 0 ? std::to_string(NeedMoney) : std::string();
  if (_nameText && _row) _nameText->text = _row->Desc;
  if (itemId == kChicken) _cashText = LanguageTool::GetLang(kChickenWords);
  if (itemId == kBeef) _cashText = LanguageTool::GetLang(kBeefWords);
  if (_cashTextWidget) _cashTextWidget->text = _cashText;
  _iconName = !iconName.empty() ? iconName : (_row ? "Icon/" + _row->Icon : std::string());
  if (_icon && !_iconName.empty()) LoadImageTool::LoadImage(_icon.Get(), _iconName, false);

  SetFill(0);
  _isInit = true;
  _waitingVideo = false;
  _currentMoney = 0;
  _costOnce = static_cast<int>(std::ceil(static_cast<float>(NeedMoney) / 20.0f));
  _isTraded = false;
  _playerIn = false;
  _videoShown = isNeedVideo;
  if (_videoIcon) _videoIcon->SetActive(isNeedVideo);
  if (_freeIcon) _freeIcon->SetActive(!isNeedVideo);
  if (_notEnoughImage) _notEnoughImage->SetActive(false);
  _notEnough = false;
  SetBubbleScale(1);
}

void TradeArea::Destroy() {
  _isTraded = true;
  _isInit = false;
  _waitingVideo = false;
  if (Player* p = HeldPlayer()) p->InTrade = false;
  StopStandSound();
  _tradeAction = nullptr;
  if (_videoIcon) _videoIcon->SetActive(false);
  engine::GameObject& go = gameObject();
  if (SPool* pool = SimplePool::Instance().GetPool(kPool)) pool->Recycle(&go);
  else LOG_ERROR("trade pad: no pool \"{}\" to go back to", kPool);
  // Freed at the end of the frame: this may run inside the pad's own trigger handler.
  engine::Destroy(static_cast<engine::Component*>(this));
}

void TradeArea::OnDisable() { StopStandSound(); }

Player* TradeArea::HeldPlayer() const {
  if (_player && !_playerLife.expired()) return _player;
  return LivePlayer();
}

void TradeArea::SetFill(float fill) {
  _fill = fill;
  if (engine::Image* img = _progressImage.Get()) img->fillAmount = fill;
}

void TradeArea::SetBubbleScale(float scale) {
  if (engine::GameObject* bg = _bg.Get()) bg->transform().SetLocalScale({scale, scale, scale});
}

void TradeArea::StopStandSound() {
  if (_addSoundId >= 0 && SoundVolumeModule::HasInstance()) SoundVolumeModule::Instance().StopSound(_addSoundId);
  _addSoundId = -1;
}

// A player chasing the thief or swatting grasshoppers cannot take what the pad hands out.
bool TradeArea::CanTakeItems(const Player& player) const {
  return !player.IsFull() && !player.IsCapturing() && !player.IsDeinsectization();
}

void TradeArea::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PlayerOf(other)) PlayerEnter(*player);
}

void TradeArea::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PlayerOf(other)) PlayerStay(*player, static_cast<float>(engine::Physics::StepTime()));
}

void TradeArea::OnTriggerExit(engine::Collider& other) {
  if (OnPlayerLayer(other)) PlayerExit(PlayerOf(other));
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
  if (!_isInit || !_playerIn || !CanTakeItems(player)) return;
  if (_addSoundId < 0) _addSoundId = SoundVolumeModule::Instance().PlaySound(kStandSound, "Scene", true, 0);
  _timer += stepTime;
  SetFill(_cd > 0 ? std::min(_timer / _cd, 1.0f) : 1.0f);
  if (_cd > 0 && _timer <= _cd) return;
  StopStandSound();
  Act(player);
}

void TradeArea::Act(Player& player) {
  if (_notTradeItem) {
    TradeSuccess();
    return;
  }
  SetBubbleScale(1);
  const bool paidOff = _currentMoney >= NeedMoney;
  if (Global::Instance().Cash() <= 0 && !paidOff && NeedMoney > 0) NotEnough();
  else if (NeedMoney != 0 && !paidOff) PayStep(player);
  else if (_isNeedVideo) Video();
  else TradeSuccess();
}

void TradeArea::PayStep(Player&) {
  Global& profile = Global::Instance();
  const int pay = std::min({profile.Cash(), _costOnce, NeedMoney - _currentMoney});
  profile.AddCash(-pay, CostType::CT_TARDE);
  _currentMoney += pay;
  _enterCash += pay;
  _cashText = std::to_string(NeedMoney - _currentMoney);
  if (_cashTextWidget) _cashTextWidget->text = _cashText;
  if (_currentMoney < NeedMoney) return;
  if (engine::GameObject* bg = _bg.Get()) bg->SetActive(false);
  TradeSuccess();
}

void TradeArea::NotEnough() {
  SetBubbleScale(0.8f);
  SetFill(0);
  _notEnough = true;
  if (_notEnoughImage) _notEnoughImage->SetActive(true);
  if (!_isCanShock) return;
  _isCanShock = false;
  VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact);
}

void TradeArea::TradeSuccess() {
  if (_isTraded) return;
  if (_notTradeItem) {
    if (_tradeAction) _tradeAction(nullptr);
    _playerIn = false;
    _isTraded = true;
    SetBubbleScale(0.8f);
    SetFill(0);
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
  if (action) action(item);
  if (Player* player = HeldPlayer()) player->Take(item);
  else LOG_ERROR("trade pad: item {} made with no player to take it", ItemId);
  if (_needDestroy) Destroy();
}

void TradeArea::Video() {
  if (_isTraded) return;
  _isInit = false;
  _waitingVideo = true;
  engine::Handle<TradeArea> self(this);
  RewardCallback answer = [self](const std::string& result) {
    TradeArea* pad = self.Get();
    if (!pad || !pad->_waitingVideo) return;  // removed, or already answered
    pad->_isInit = true;
    if (result == "AdSuccess") {
      pad->_waitingVideo = false;
      pad->TradeSuccess();
    } else if (result == "AdFail") {
      pad->_waitingVideo = false;
      UIFunc::ShowTip(LanguageTool::GetLang(kAdFailWords));
      pad->_playerIn = false;
      pad->NotEnough();
    }
  };
  const std::string scene = std::to_string(GamePlayManager::Instance().SceneId());
  const ADType placement = ItemId == kWineBox ? ADType::MakeWine : ADType::GetBigFish;
  if (showRewardedAd) return showRewardedAd(scene, placement, std::move(answer));
  if (AdManager* ads = AdManager::Instance()) return ads->ShowRewardedAd(scene, placement, std::move(answer));
  LOG_ERROR("trade pad: a video asked for without an advert object");
  answer("AdFail");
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
    SetFill(0);
    _notEnough = false;
    if (_notEnoughImage) _notEnoughImage->SetActive(false);
    StopStandSound();
    const int cash = Global::Instance().Cash();
    if (cash != _enterCash && (ItemId == kBeef || ItemId == kChicken))
      if (AdManager* ads = AdManager::Instance())
        ads->SendCashChangeEvent(GamePlayManager::Instance().SceneId(), cash, _currentMoney,
                                 static_cast<int>(CostType::CT_TARDE), 1);
  }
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
