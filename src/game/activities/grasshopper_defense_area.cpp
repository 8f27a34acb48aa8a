/*
 * Runs one stand-on pad. Init arms it, the trigger handlers turn colliders into player enter, stay
 * and exit, and PlayerStay counts physics time until the stand is long enough. The pad then trades
 * directly or asks for a video, whose answer leads to TradeSuccess or Refused. _isInit gates the
 * player handlers, _isTraded blocks a second reward, and _removed makes Destroy run once. Destroy
 * gives the object back to its pool but destroys the component, so Init has to set up the bubble
 * for each use.
 */
#include "game/activities/grasshopper_defense_area.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/ui_func.h"
#include "game/progress/game_play_manager.h"
#include "game/world/live_scene.h"

namespace game {

void GrasshopperDefenseArea::Init(int needMoney, int nameID, std::function<void()> action, bool isNeedVideo,
                                  const std::string& iconName, ADType aDType, bool needDestory, float cd) {
  // Must come first, because the lines below write to the widgets it finds.
  _bubble.FindTradeBubble(transform());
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
  if (_bubble.cashImage) _bubble.cashImage->SetActive(false);
  if (_bubble.cashText) _bubble.cashText->text.clear();
  if (_bubble.iconImage) _bubble.iconImage->SetActive(true);
  if (_bubble.icon && !_iconName.empty()) LoadImageTool::LoadImage(_bubble.icon.Get(), _iconName, false);
  ShowName();
  _bubble.SetFill(0);
  if (_bubble.videoIcon) _bubble.videoIcon->SetActive(isNeedVideo);
  if (_bubble.freeIcon) _bubble.freeIcon->SetActive(!isNeedVideo);
  _bubble.ShowNotEnough(false);
  _bubble.SetBubbleScale(1);
  _isTraded = false;
  _removed = false;
  _isInit = true;
  _waitingVideo = false;
  _playerIn = false;
  _timer = 0;
  // The flag keeps a repeated Init from subscribing this pad twice.
  if (!_subscribed)
    _subscribed = EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                            &GrasshopperDefenseArea::OnLanguageChange);
}

void GrasshopperDefenseArea::ShowName() {
  _name = LanguageTool::GetLang(_nameId);
  if (_bubble.nameText) _bubble.nameText->text = _name;
}

void GrasshopperDefenseArea::OnLanguageChange(const void*, const GameEventBase&) { ShowName(); }

void GrasshopperDefenseArea::Destroy() {
  if (_removed) return;
  _removed = true;
  _isTraded = true;
  _isInit = false;
  _waitingVideo = false;
  // The life token tells whether the raw player pointer is still valid; an expired one means it
  // must not be touched.
  if (_player && !_playerLife.expired()) _player->InTrade = false;
  _standSound.Stop();
  _processAction = nullptr;
  if (_bubble.videoIcon) _bubble.videoIcon->SetActive(false);
  // The event service holds a handler bound to this component, so it has to be dropped before the
  // component goes away.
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

void GrasshopperDefenseArea::OnDisable() { _standSound.Stop(); }

// Covers a component that is destroyed without Destroy having run; the flag prevents a second
// unsubscribe.
void GrasshopperDefenseArea::OnDestroy() {
  _standSound.Stop();
  if (_subscribed)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                &GrasshopperDefenseArea::OnLanguageChange);
  _subscribed = false;
}

void GrasshopperDefenseArea::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit) return;
  _isCanShock = true;
  if (OnPlayerLayer(other)) PlayerEnter(PadPlayerOf(other));
}

void GrasshopperDefenseArea::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  if (Player* player = PadPlayerOf(other)) PlayerStay(*player, static_cast<float>(engine::Physics::StepTime()));
}

void GrasshopperDefenseArea::OnTriggerExit(engine::Collider& other) {
  if (!_isInit) return;
  _isCanShock = false;
  if (OnPlayerLayer(other)) PlayerExit(PadPlayerOf(other));
}

// A null player still counts as someone on the pad, but there is nobody to mark as trading.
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
  // Capturing only pauses the count, and the time gathered so far is kept. After a refusal
  // _playerIn is false, so standing still does not ask again.
  if (!_playerIn || player.IsCapturing()) return;
  _standSound.Start();
  _timer += stepTime;
  // With _cd 2 and 0.5 s gathered the fill is 0.25. A _cd of zero or less shows a full bar and
  // avoids the division.
  _bubble.SetFill(_cd > 0 ? std::min(_timer / _cd, 1.0f) : 1.0f);
  // The comparison is strict, so reaching exactly _cd still waits for one more step.
  if (_timer <= _cd) return;
  _standSound.Stop();
  _bubble.SetBubbleScale(1);
  if (_isNeedVideo) PlayVideo();
  else TradeSuccess();
}

void GrasshopperDefenseArea::PlayerExit(Player* player) {
  if (!_isInit || !_playerIn) return;
  // Leaving discards the gathered time, so short visits do not add up.
  _timer = 0;
  _playerIn = false;
  _bubble.SetFill(0);
  _bubble.ShowNotEnough(false);
  _standSound.Stop();
  if (player) player->InTrade = false;
}

void GrasshopperDefenseArea::PlayVideo() {
  if (_isTraded) return;
  // Closes the enter, stay and exit handlers until an answer arrives, so no second request starts
  // from them meanwhile.
  _isInit = false;
  _waitingVideo = true;
  AskPadVideoFor(*this, &GrasshopperDefenseArea::VideoAnswered, showRewardedAd,
                 std::to_string(GamePlayManager::Instance().SceneId()), _aDType, "grasshopper pad");
}

void GrasshopperDefenseArea::VideoAnswered(PadVideoAnswer answer) {
  // Removed while the advert played (the phase ended): nothing to grant.
  if (_isTraded || !_waitingVideo) return;
  _isInit = true;
  // This answer reopens the pad but leaves _waitingVideo set, so a later grant or refusal is still
  // accepted.
  if (answer == PadVideoAnswer::Other) return;
  _waitingVideo = false;
  if (answer == PadVideoAnswer::Granted) TradeSuccess();
  else Refused();
}

void GrasshopperDefenseArea::Refused() {
  UIFunc::ShowTip(LanguageTool::GetLang(kAdFailWords));
  _playerIn = false;  // step off and on again to retry
  _bubble.ShowRefused(_isCanShock);
}

void GrasshopperDefenseArea::TradeSuccess() {
  if (_isTraded) return;
  // Moved out before the call, because the action may itself call Destroy, which clears
  // _processAction; the local copy stays alive while it runs.
  std::function<void()> action = std::move(_processAction);
  _processAction = nullptr;
  if (action) action();
  // A pad that stays keeps _isInit, and _isTraded alone then turns further trades away.
  if (_needDestroy) Destroy();
  else _isTraded = true;
}

}  // namespace game
