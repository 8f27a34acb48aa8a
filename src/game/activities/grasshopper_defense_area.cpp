#include "game/activities/grasshopper_defense_area.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/layer_tools.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_func.h"
#include "game/frame/vibrate_manager.h"
#include "game/frame/world_canvas_camera.h"
#include "game/progress/game_play_manager.h"
#include "game/world/live_scene.h"
#include "game/world/world_links.h"

namespace game {

namespace {
constexpr int kStandSound = 25;

bool OnPlayerLayer(const engine::Collider& other) { return other.gameObject().layer() == LayerTools::Player(); }

Player* PlayerOf(engine::Collider& other) {
  auto& links = WorldLinks::Current();
  return dynamic_cast<Player*>(links.roleOf ? links.roleOf(other.gameObject()) : nullptr);
}

template <class T>
engine::Handle<T> PartAt(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  if constexpr (std::is_same_v<T, engine::GameObject>) return engine::Handle<T>(t ? &t->gameObject() : nullptr);
  else return engine::Handle<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}
}  // namespace

void GrasshopperDefenseArea::FindWidgets() {
  engine::Transform& t = transform();
  _bg = PartAt<engine::GameObject>(t, "TipsCanvas/Bg");
  _cashImage = PartAt<engine::GameObject>(t, "TipsCanvas/Bg/CashImage");
  _cashText = PartAt<engine::Text>(t, "TipsCanvas/Bg/CashImage/CashText");
  _progressImage = PartAt<engine::Image>(t, "TipsCanvas/Bg/ProgressImage");
  _notEnoughImage = PartAt<engine::GameObject>(t, "TipsCanvas/Bg/NotEnoughImage");
  _iconImage = PartAt<engine::GameObject>(t, "TipsCanvas/Bg/IconImage");
  _icon = PartAt<engine::Image>(t, "TipsCanvas/Bg/IconImage");
  _videoIcon = PartAt<engine::GameObject>(t, "TipsCanvas/Bg/IconImage/VideoIcon");
  _freeIcon = PartAt<engine::GameObject>(t, "TipsCanvas/Bg/IconImage/FreeIcon");
  _nameText = PartAt<engine::Text>(t, "TipsCanvas/NameText");
  if (engine::Transform* canvas = t.Find("TipsCanvas")) UseWorldCanvasCamera(canvas->gameObject());
}

void GrasshopperDefenseArea::Init(int needMoney, int nameID, std::function<void()> action, bool isNeedVideo,
                                  const std::string& iconName, ADType aDType, bool needDestory, float cd) {
  FindWidgets();
  // The wave's pads are free; a price is not supported here.
  if (needMoney != 0) LOG_ERROR("grasshopper pad: price {} ignored; the pad is free", needMoney);
  NeedMoney = 0;
  _nameId = nameID;
  _processAction = std::move(action);
  _isNeedVideo = isNeedVideo;
  _needDestroy = needDestory;
  _cd = cd;
  _aDType = aDType;
  _iconName = iconName;
  if (_cashImage) _cashImage->SetActive(false);
  if (_cashText) _cashText->text.clear();
  if (_iconImage) _iconImage->SetActive(true);
  if (_icon && !_iconName.empty()) LoadImageTool::LoadImage(_icon.Get(), _iconName, false);
  ShowName();
  SetFill(0);
  if (_videoIcon) _videoIcon->SetActive(isNeedVideo);
  if (_freeIcon) _freeIcon->SetActive(!isNeedVideo);
  if (_notEnoughImage) _notEnoughImage->SetActive(false);
  _notEnough = false;
  SetBubbleScale(1);
  _isTraded = false;
  _removed = false;
  _isInit = true;
  _waitingVideo = false;
  _playerIn = false;
  _timer = 0;
  if (!_subscribed)
    _subscribed = EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                            &GrasshopperDefenseArea::OnLanguageChange);
}

void GrasshopperDefenseArea::ShowName() {
  _name = LanguageTool::GetLang(_nameId);
  if (_nameText) _nameText->text = _name;
}

void GrasshopperDefenseArea::OnLanguageChange(const void*, const GameEventBase&) { ShowName(); }

void GrasshopperDefenseArea::Destroy() {
  if (_removed) return;
  _removed = true;
  _isTraded = true;
  _isInit = false;
  _waitingVideo = false;
  if (_player && !_playerLife.expired()) _player->InTrade = false;
  StopSound();
  _processAction = nullptr;
  if (_videoIcon) _videoIcon->SetActive(false);
  if (_subscribed)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                &GrasshopperDefenseArea::OnLanguageChange);
  _subscribed = false;
  engine::GameObject& go = gameObject();
  if (SPool* pool = SimplePool::Instance().GetPool(kPool)) pool->Recycle(&go);
  else LOG_ERROR("grasshopper pad: no pool \"{}\" to go back to", kPool);
  // Freed at the end of the frame: this may run inside the pad's own trigger handler.
  engine::Destroy(static_cast<engine::Component*>(this));
}

void GrasshopperDefenseArea::OnDisable() { StopSound(); }

void GrasshopperDefenseArea::OnDestroy() {
  StopSound();
  if (_subscribed)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                &GrasshopperDefenseArea::OnLanguageChange);
  _subscribed = false;
}

void GrasshopperDefenseArea::SetFill(float fill) {
  _fill = fill;
  if (engine::Image* img = _progressImage.Get()) img->fillAmount = fill;
}

void GrasshopperDefenseArea::SetBubbleScale(float scale) {
  if (engine::GameObject* bg = _bg.Get()) bg->transform().SetLocalScale({scale, scale, scale});
}

void GrasshopperDefenseArea::StopSound() {
  if (_addSoundId >= 0 && SoundVolumeModule::HasInstance()) SoundVolumeModule::Instance().StopSound(_addSoundId);
  _addSoundId = -1;
}

void GrasshopperDefenseArea::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit) return;
  _isCanShock = true;
  if (OnPlayerLayer(other)) PlayerEnter(PlayerOf(other));
}

void GrasshopperDefenseArea::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PlayerOf(other)) PlayerStay(*player, static_cast<float>(engine::Physics::StepTime()));
}

void GrasshopperDefenseArea::OnTriggerExit(engine::Collider& other) {
  if (!_isInit) return;
  _isCanShock = false;
  if (OnPlayerLayer(other)) PlayerExit(PlayerOf(other));
}

void GrasshopperDefenseArea::PlayerEnter(Player* player) {
  if (!_isInit) return;
  _timer = 0;
  _playerIn = true;
  _isCanShock = true;
  if (!player) return;
  _player = player;
  _playerLife = player->LifeToken();
  player->InTrade = true;
}

void GrasshopperDefenseArea::PlayerStay(Player& player, float stepTime) {
  if (!_isInit) return;
  _player = &player;
  _playerLife = player.LifeToken();
  if (!_playerIn || player.IsCapturing()) return;
  if (_addSoundId < 0 && SoundVolumeModule::HasInstance())
    _addSoundId = SoundVolumeModule::Instance().PlaySound(kStandSound, "Scene", true, 0);
  _timer += stepTime;
  SetFill(_cd > 0 ? std::min(_timer / _cd, 1.0f) : 1.0f);
  if (_timer <= _cd) return;
  StopSound();
  SetBubbleScale(1);
  if (_isNeedVideo) PlayVideo();
  else TradeSuccess();
}

void GrasshopperDefenseArea::PlayerExit(Player* player) {
  if (!_isInit || !_playerIn) return;
  _timer = 0;
  _playerIn = false;
  SetFill(0);
  _notEnough = false;
  if (_notEnoughImage) _notEnoughImage->SetActive(false);
  StopSound();
  if (player) player->InTrade = false;
}

void GrasshopperDefenseArea::PlayVideo() {
  if (_isTraded) return;
  _isInit = false;
  _waitingVideo = true;
  engine::Handle<GrasshopperDefenseArea> self(this);
  RewardCallback answer = [self](const std::string& result) {
    GrasshopperDefenseArea* pad = self.Get();
    // Removed while the advert played (the phase ended): nothing to grant.
    if (!pad || pad->_isTraded || !pad->_waitingVideo) return;
    pad->_isInit = true;
    if (result == "AdSuccess") {
      pad->_waitingVideo = false;
      pad->TradeSuccess();
    } else if (result == "AdFail") {
      pad->_waitingVideo = false;
      pad->Refused();
    }
  };
  const std::string scene = std::to_string(GamePlayManager::Instance().SceneId());
  if (showRewardedAd) return showRewardedAd(scene, _aDType, std::move(answer));
  if (AdManager* ads = AdManager::Instance()) return ads->ShowRewardedAd(scene, _aDType, std::move(answer));
  LOG_ERROR("grasshopper pad: a video asked for without an advert object");
  answer("AdFail");
}

void GrasshopperDefenseArea::Refused() {
  UIFunc::ShowTip(LanguageTool::GetLang(kAdFailWords));
  _playerIn = false;  // step off and on again to retry
  SetBubbleScale(0.8f);
  SetFill(0);
  _notEnough = true;
  if (_notEnoughImage) _notEnoughImage->SetActive(true);
  if (!_isCanShock) return;
  _isCanShock = false;
  VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact);
}

void GrasshopperDefenseArea::TradeSuccess() {
  if (_isTraded) return;
  std::function<void()> action = std::move(_processAction);
  _processAction = nullptr;
  if (action) action();
  if (_needDestroy) Destroy();
  else _isTraded = true;
}

}  // namespace game
