/*
 * Runs one timed rest of the player as a chain of delayed steps. The pad calls EnterGameStart,
 * which moves the player over; LieDown then starts the fast phase, Tick counts it in real seconds,
 * EnterGameOver eases everything back and WakeUp opens the pay pop-up. _busy spans the chain up to
 * the pop-up and blocks a second use, while _isGameStart marks just the fast phase. The steps hang
 * on _steps, so Undo can clear them when the component is disabled midway.
 */
#include "game/activities/sunbathing.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/entity_helper.h"
#include "game/characters/player.h"
#include "game/characters/timed_effect.h"
#include "game/data/stage_readers.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/progress/gain_revenue_data.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/guide_manager.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"
#include "game/world/camera_manager.h"
#include "game/world/live_scene.h"
#include "game/world/trriger_behaiver.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
constexpr float kWalkSeconds = 0.5f;
constexpr float kLieWait = 1;
constexpr float kToViewSeconds = 4;
constexpr float kBackSeconds = 2;
constexpr float kPopUpWait = 1;
constexpr float kEffectSeconds = 300;
constexpr const char* kSleepEffect = "SunBath";
}  // namespace

int SunbathReward() {
  Game* game = CurrentGame();
  LockingData* progress = game && game->CurrentLockingData ? game->CurrentLockingData.get() : nullptr;
  // Without a game or progress data the id stays 0, which counts as no unlock, and SunbathBasePay
  // gets a null row.
  const int id = progress ? progress->GetLastLock() : 0;
  return SunbathBasePay(id ? Tables().Unlock(id) : nullptr);
}

// OnEnable does nothing until this has run, so the first Setup comes from here; after a disable,
// OnEnable sets up again.
void Sunbathing::Start() {
  _startRan = true;
  Setup();
}

void Sunbathing::OnEnable() {
  if (_startRan) Setup();
}

void Sunbathing::Setup() {
  // Keeps a repeated call from wiring the pad twice; OnDisable clears the flag.
  if (_started) return;
  _started = true;
  CurrentSleepTimer = 0;
  _isGameStart = false;
  engine::GameObject& go = gameObject();
  _bathPoint = FindPlayChild(go, "liedownpoint");
  _liePoint = FindPlayChild(go, "liePoint");
  _zzzPoint = FindPlayChild(go, "ZzzPoint");
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(kPlayRow) : nullptr;
  if (row) {
    _sleeptime = row->Duration;
    _speedAdd = row->TimeScale;
  } else {
    LOG_ERROR("sunbathing: no special-play row {}; the sleep is over at once, at speed 1", kPlayRow);
  }
  TrrigerBehaiver* pad = WirePlayPad(*this, &Sunbathing::EnterGameStart);
  _tradeArea = pad;
  if (!pad) return;
  pad->TrrigerType = TrrigerType::SummerPlay;
  if (row) _bubbleId = MakeFreePadBubble(*pad, row->Icon);
}

void Sunbathing::EnterGameStart() {
  if (_busy) return;
  _busy = true;
  // Stays true for the length of the play; WakeUp and Undo put it back to false.
  GamePlayManager::Instance().SetPlayerCanMove(true);
  if (TrrigerBehaiver* pad = _tradeArea.Get()) pad->SetRootShow(false);
  Player* player = LivePlayer();
  engine::Transform* bath = _bathPoint.Get();
  engine::Transform* root = player ? player->GetRoot() : nullptr;
  if (player) {
    player->SpecialWorkState = true;
    player->SetActiveAttach(false);
    player->SpecialPlayAcion("Run");
    if (bath) FaceFlat(*player, bath->position());
  }
  // LieDown follows after kWalkSeconds on both paths, so a missing player or point drops the walk
  // but does not leave the play stuck busy.
  if (root && bath) {
    _steps.Keep(kit::Move(*root, bath->position(), kWalkSeconds)
                    .SetEase(kit::Ease::Linear)
                    .OnComplete(_steps.Guard([this] { LieDown(); })));
  } else {
    _steps.After(kWalkSeconds, [this] { LieDown(); });
  }
}

void Sunbathing::LieDown() {
  if (Player* player = LivePlayer()) {
    player->SetRotation(engine::Quat::Euler({0, 180, 0}));
    if (engine::Transform* lie = _liePoint.Get(); lie && player->GetRoot())
      player->GetRoot()->SetPosition(lie->position());
    player->PlayAction("Lying");
  }
  // The callback holds a copy of the handle instead of this, so it does not depend on the
  // component still being there.
  engine::Handle<engine::Transform> zzz = _zzzPoint;
  _simpleEffect = EntityHelper::ShowSimpleEffect(kSleepEffect, kEffectSeconds, [zzz](engine::GameObject* fx) {
    if (!fx) return;
    if (engine::Transform* at = zzz.Get()) fx->transform().SetPosition(at->position());
    fx->transform().SetLocalScale({1, 1, 1});
  });
  // The clock starts after this wait, not at the pad's use: Tick ignores frames until _isGameStart
  // is set.
  _steps.After(kLieWait, [this] {
    CurrentSleepTimer = 0;
    _isGameStart = true;
    SpeedTo(_speedAdd, nullptr);
    CameraManager& rig = CameraManager::Instance();
    rig.SetAutoFollow(true);
    _steps.BlendThen(rig.SunBathCamera.Get(), kit::BlendStyle::EaseInOut, kToViewSeconds, [this] {
      // The phase may end before the camera blend does; without this check the "true" event would
      // then follow the "false" one from EnterGameOver.
      if (_isGameStart) EventExtension::Fire(GameEntry::Event(), CustomEventType::SunBathing, this, true);
    });
  });
}

// Both eases run in real time, so the game speed they change does not change their length.
void Sunbathing::SpeedTo(float to, std::function<void()> done) {
  // The ease starts from the speed of the moment, so a phase ended during the speed-up returns
  // from the value reached so far.
  kit::Tween t = kit::To([] { return static_cast<float>(engine::Time::timeScale()); },
                         [](float v) { engine::Time::SetTimeScale(v); }, to, kAddSpeedSeconds)
                     .SetUpdate(true);
  if (done) t.OnComplete(_steps.Guard(std::move(done)));
  _steps.Keep(t);
}

void Sunbathing::Update() { Tick(static_cast<float>(engine::Time::unscaledDeltaTime())); }

// With a _sleeptime of 10 and frames of 0.5 s, the 20th call reaches 10 and ends the phase. Real
// seconds are needed because the phase itself changes the game speed.
void Sunbathing::Tick(float realDt) {
  if (!_isGameStart) return;
  CurrentSleepTimer += realDt;
  if (CurrentSleepTimer >= _sleeptime) EnterGameOver(false);
}

void Sunbathing::EnterGameOver(bool) {
  if (!_isGameStart) return;
  // Cleared first, so neither a later Tick nor a skip can end the same phase again.
  _isGameStart = false;
  if (TrrigerBehaiver* pad = _tradeArea.Get()) pad->SetState(TrrigerState::TS_COUNTDOWNSHOW);
  CameraManager& rig = CameraManager::Instance();
  rig.SetAutoFollow(true);
  rig.ActiveCamera(rig.NormalCamera.Get(), kit::BlendStyle::EaseInOut, nullptr, kBackSeconds);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::SunBathing, this, false, 0);
  // The wait begins once the speed is back at 1: 1 s of easing plus 1 s of waiting matches the 2 s
  // given to the camera's return.
  SpeedTo(1, [this] { _steps.After(kPopUpWait, [this] { WakeUp(); }); });
}

// Opens the pad for a new use by clearing _busy, and works out the pay now, from the latest unlock
// at this moment.
void Sunbathing::WakeUp() {
  GamePlayManager::Instance().SetPlayerCanMove(false);
  _busy = false;
  OpenWith(openGainRevenue, {SunbathReward(), CostType::CT_SUNBATH});
  if (SimpleEffect* fx = _simpleEffect.Get()) fx->Clear();
  _simpleEffect = nullptr;
  CameraManager::Instance().SetAutoFollow(false);
  if (Player* player = LivePlayer()) {
    player->SpecialWorkState = false;
    player->PlayAction("Idle");
    // LieDown put the player on the lie point; this returns it to the spot it had walked to.
    if (engine::Transform* bath = _bathPoint.Get(); bath && player->GetRoot())
      player->GetRoot()->SetPosition(bath->position());
    player->SetActiveAttach(true);
  }
}

// A sleep cut by the scene's end: nothing of it reaches the next scene.
void Sunbathing::Undo() {
  // Comes before the resets, so no pending step acts on the restored state.
  _steps.Clear();
  _isGameStart = false;
  // When no play is running, the speed, camera and player are not this component's to reset.
  if (!_busy) return;
  _busy = false;
  engine::Time::SetTimeScale(1);
  GamePlayManager::Instance().SetPlayerCanMove(false);
  CameraManager::Instance().SetAutoFollow(false);
  if (SimpleEffect* fx = _simpleEffect.Get()) fx->Clear();
  _simpleEffect = nullptr;
  if (Player* player = LivePlayer()) {
    player->SpecialWorkState = false;
    player->SetActiveAttach(true);
  }
}

void Sunbathing::OnDisable() {
  if (!_started) return;
  Undo();
  GuideManager::Instance().DestroyBubble(_bubbleId);
  _bubbleId = -1;
  _started = false;
}

}  // namespace game
