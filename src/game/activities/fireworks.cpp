/*
 * Runs a chain of timed launch steps and then a buff clock that counts whole seconds. Setup finds
 * the scene's parts and may resume a stored buff; GameStart leads through Arrived and LaunchOver
 * to EnterBuff, and Tick counts down to EndBuffWithReport. EnterBuff and ExitBuff are a pair: the
 * multipliers, loop sound and effects that one turns on, the other turns off. _started marks the
 * span from Setup to OnDisable; outside it the store at a pause and OnDisable do nothing.
 */
#include "game/activities/fireworks.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_func.h"
#include "game/frame/whole_number.h"
#include "game/progress/cost_type.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/gain_revenue_data.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/progress/revenue_plus_module.h"
#include "game/world/camera_manager.h"
#include "game/world/live_scene.h"
#include "game/world/trriger_behaiver.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
constexpr float kRunSeconds = 2;
constexpr float kLightSeconds = 2;
constexpr float kShowSeconds = 4;
constexpr float kShowMoreSeconds = 6.5f;
constexpr float kBlendSeconds = 2;

// Whole seconds or gold from a table cell or a stored sum: never below 0.
int WholeNonNegative(float v) { return v > 0 ? SaturatingInt(v) : 0; }
}  // namespace

// The scene id ends the key, so each scene has a buff of its own: scene 3 uses
// Player.Firwork.Time3.
std::string Fireworks::TimeKey(int sceneId) { return "Player.Firwork.Time" + std::to_string(sceneId); }
std::string Fireworks::BonusKey(int sceneId) { return "Player.Firwork.GainsBonus" + std::to_string(sceneId); }

// OnEnable does nothing until this has run, so the first setup comes from here and later ones from
// OnEnable.
void Fireworks::Start() {
  _startRan = true;
  Setup();
}

// Shown again in the same scene: set up afresh, resuming a stored buff.
void Fireworks::OnEnable() {
  if (_startRan) Setup();
}

void Fireworks::Setup() {
  if (_started) return;
  _started = true;
  // Kept for the whole stay, so that the store in OnDisable uses the keys Restore read, even if
  // the current scene id has changed by then.
  _sceneID = Global::Instance().CurrentSceneId();
  engine::GameObject& go = gameObject();
  TrrigerBehaiver* pad = WirePlayPad(*this, &Fireworks::GameStart);
  _tradeArea = pad;
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(kPlayRow) : nullptr;
  if (row) {
    CookBuffScale = row->CookBuffScale;
    OutBuffScale = row->BuffScale;
    _buffTime = WholeNonNegative(row->Duration);
  } else {
    LOG_ERROR("fireworks: no special-play row {}; the buff adds nothing and lasts 0 s", kPlayRow);
  }
  _playFireworkPoint = FindPlayChild(go, "Firework");
  if (engine::Transform* t = FindPlayChild(go, "Firework_Effect")) _fireAnimator = t->gameObject().GetComponent<engine::Animator>();
  _targetPoint = FindPlayChild(go, "TargetPoint");
  if (engine::Transform* t = FindPlayChild(go, "FireworkEffect_Group")) {
    _effects = &t->gameObject();
    t->gameObject().SetActive(false);
  }
  // Restore needs _buffTime and the scales from the row, and it may switch the effects on, so it
  // comes after both the row and the hiding of the effects.
  Restore();
  if (pad && row) _bubbleId = MakeFreePadBubble(*pad, row->Icon);
}

// With a buff of 60 s, a stored 90 becomes 60, while -5 passes unchanged and is dropped by the
// test in Restore. The finite test is needed as well as the sign test, because NaN < 0 is false.
Fireworks::StoredBuff Fireworks::ReadStoredBuff(int storedTime, float storedBonus, int buffTime) {
  StoredBuff buff{storedTime, storedBonus};
  if (buff.time > buffTime) {
    LOG_ERROR("fireworks: stored buff time {} s is above the buff's {} s; cut to it", buff.time, buffTime);
    buff.time = buffTime;
  }
  if (!std::isfinite(buff.bonus) || buff.bonus < 0) {
    LOG_ERROR("fireworks: stored bonus {} is not a sum; it reads 0", buff.bonus);
    buff.bonus = 0;
  }
  return buff;
}

int Fireworks::BonusGold(float bonus) { return WholeNonNegative(bonus); }

void Fireworks::Restore() {
  Global& profile = Global::Instance();
  const StoredBuff buff =
      ReadStoredBuff(profile.GetIntCache(TimeKey(_sceneID), 0), profile.GetFloatCache(BonusKey(_sceneID), 0), _buffTime);
  if (buff.time > 0) EnterBuff(buff.time, buff.bonus, false);
}

void Fireworks::GameStart() {
  Player* player = LivePlayer();
  TrrigerBehaiver* pad = _tradeArea.Get();
  if (pad) pad->SetRootShow(false);
  GamePlayManager& plays = GamePlayManager::Instance();
  plays.SetPlayerCanMove(true);
  // The auto-follow and can-move flags stay set until LaunchOver clears them; _launching tells
  // OnDisable to do so if the launch is cut short.
  _launching = true;
  CameraManager& rig = CameraManager::Instance();
  rig.SetAutoFollow(true);
  engine::Transform* target = _targetPoint.Get();
  if (player) {
    if (target) FaceFlat(*player, target->position());
    player->SpecialWorkState = true;
    player->SetActiveAttach(false);
    player->SpecialPlayAcion("Run");
  }
  engine::Transform* root = player ? player->GetRoot() : nullptr;
  if (root && target) {
    _steps.Keep(kit::Move(*root, target->position(), kRunSeconds)
                    .SetEase(kit::Ease::Linear)
                    .OnComplete(_steps.Guard([this] { Arrived(); })));
  } else {
    // Without a chef or a target the same 2 s pass with no run, so the chain still goes on to
    // LaunchOver.
    _steps.After(kRunSeconds, [this] { Arrived(); });
  }
  _steps.BlendThen(rig.FireworksCamera.Get(), kit::BlendStyle::EaseInOut, kBlendSeconds, [this] {
    EventExtension::Fire(GameEntry::Event(), CustomEventType::FireWorkProgress, this, true);
  });
}

void Fireworks::Arrived() {
  if (Player* player = LivePlayer()) {
    if (engine::Transform* look = _playFireworkPoint.Get()) FaceFlat(*player, look->position());
    player->PlayAction("LightFirework");
  }
  _steps.After(kLightSeconds, [this] {
    if (Player* player = LivePlayer()) player->SpecialPlayAcion("Idle");
    if (engine::Animator* a = _fireAnimator.Get()) a->Play("Firework_Effect");
    if (engine::GameObject* fx = _effects.Get()) fx->SetActive(true);
    SoundVolumeModule::Instance().PlaySound(kLaunchSound, "Scene", false, 0);
  });
  // Both waits count from the arrival: the effects start at 2 s, the camera starts back at 4 + 6.5
  // = 10.5 s, and LaunchOver follows the 2 s blend, at about 12.5 s.
  _steps.After(kShowSeconds, [this] {
    _steps.After(kShowMoreSeconds, [this] {
      _steps.BlendThen(CameraManager::Instance().NormalCamera.Get(), kit::BlendStyle::EaseInOut, kBlendSeconds,
                       [this] { LaunchOver(); });
    });
  });
}

void Fireworks::LaunchOver() {
  Player* player = LivePlayer();
  if (player) player->PlayAction("Idle");
  if (engine::Animator* a = _fireAnimator.Get()) a->Play("Firework_Effect_Nomal");
  CameraManager::Instance().SetAutoFollow(false);
  GamePlayManager::Instance().SetPlayerCanMove(false);
  _launching = false;
  if (player) {
    player->SpecialWorkState = false;
    player->SetActiveAttach(true);
  }
  EnterBuff(_buffTime, 0, true);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::FireWorkProgress, this, false);
}

// A finished launch passes the full time, a bonus of 0 and showWonder true; Restore passes the
// stored values and false. The fields are set after a running buff has ended, because
// EndBuffWithReport zeroes them.
void Fireworks::EnterBuff(int time, float bonus, bool showWonder) {
  // A second launch while a buff runs ends the first as its clock would, so its multipliers and
  // loop sound are not stacked on.
  if (CurrentTime > 0) EndBuffWithReport();
  if (TrrigerBehaiver* pad = _tradeArea.Get()) pad->SetState(TrrigerState::TS_COUNTDOWNSHOW);
  CurrentTime = time;
  _buffStart = true;
  _timer = 0;
  _gainsBonus = bonus;
  SerilizeItem();
  EventExtension::Fire(GameEntry::Event(), CustomEventType::FireWork, this, true, showWonder);
  RevenuePlusModule& revenue = RevenuePlusModule::Instance();
  revenue.TemporaryFoodAdditive(CookBuffScale);
  revenue.TemporaryOutlineAdditive(OutBuffScale);
  if (engine::GameObject* fx = _effects.Get()) fx->SetActive(true);
  UIFunc::ShowSpecialTip({LanguageTool::GetLang(kTipBuff)});
  _soundId = SoundVolumeModule::Instance().PlaySound(kBuffLoopSound, "Scene", true, 0);
}

// Leaves _gainsBonus alone and stores nothing; the callers do that in the order they need.
void Fireworks::ExitBuff() {
  CurrentTime = 0;
  _timer = 0;
  _buffStart = false;
  EventExtension::Fire(GameEntry::Event(), CustomEventType::FireWork, this, false);
  RevenuePlusModule::Instance().RestoreNormalAddditive();
  if (_soundId >= 0) SoundVolumeModule::Instance().StopSound(_soundId);
  _soundId = -1;
  if (engine::GameObject* fx = _effects.Get()) fx->SetActive(false);
}

void Fireworks::EndBuffWithReport() {
  const int gold = BonusGold(_gainsBonus);
  ExitBuff();
  _gainsBonus = 0;
  // Stores zeros, so that a finished buff isn't resumed on the next visit.
  SerilizeItem();
  OpenWith(openGainRevenue, {gold, CostType::CT_FireWork});
}

void Fireworks::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void Fireworks::Tick(float dt) {
  if (!_buffStart) return;
  _timer += dt;
  if (_timer < 1) return;
  // The rest is carried over: frames of 0.4 s reach 1.2, count one second and keep 0.2. At most
  // one second is counted per call, so a 2.5 s frame leaves 1.5 for the next calls.
  _timer -= 1;
  --CurrentTime;
  if (CurrentTime <= 0) EndBuffWithReport();
}

void Fireworks::RefreshGainsBonus(std::int64_t cash) {
  if (CurrentTime <= 0) return;
  // With a scale of 0.5, a checkout of 200 adds 100.
  _gainsBonus += CookBuffScale * static_cast<float>(cash);
}

void Fireworks::SerilizeItem() {
  Global& profile = Global::Instance();
  profile.SetIntCache(TimeKey(_sceneID), CurrentTime);
  profile.SetFloatCache(BonusKey(_sceneID), _gainsBonus);
}

// Going to the background only stores: the buff goes on when the game comes back.
void Fireworks::OnApplicationPause(bool paused) {
  // Before Setup there is no scene id yet, and after OnDisable CurrentTime is 0, so a store would
  // overwrite the saved time with 0.
  if (paused && _started) SerilizeItem();
}

// The scene's end: the launch's steps die here, the buff is stored and then ended, so the next
// visit resumes it.
void Fireworks::OnDisable() {
  if (!_started) return;
  _steps.Clear();
  if (_launching) {
    _launching = false;
    CameraManager::Instance().SetAutoFollow(false);
    GamePlayManager::Instance().SetPlayerCanMove(false);
    if (Player* player = LivePlayer()) {
      player->SpecialWorkState = false;
      player->SetActiveAttach(true);
    }
  }
  GuideManager::Instance().DestroyBubble(_bubbleId);
  _bubbleId = -1;
  SerilizeItem();
  // ExitBuff sets CurrentTime to 0, so the store above has to come first. No earnings pop-up opens
  // here, as the buff is only suspended.
  if (CurrentTime > 0) ExitBuff();
  _started = false;
}

}  // namespace game
