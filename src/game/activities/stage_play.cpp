/*
 * Runs the stage show and the cash pile it leaves behind. The pad calls GamePlayStart; Tick then
 * spawns viewers, picks up to two payers at half time and ends the show, after which the remaining
 * viewers are sent off one by one until GamePlayOver resets the stage. PushMoney turns a viewer's
 * tip into flying bundles, and a player standing in the trigger collects them through CashStay.
 * _totalNum is the true amount, stored per scene, while _cashList holds only the bundles on
 * display. Start must read the stored pile before anything may save it.
 */
#include "game/activities/stage_play.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/render/animator.h"
#include "engine/text/number_parse.h"
#include "engine/transform.h"
#include "framework/ui/form_service.h"
#include "game/activities/play_steps.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/player.h"
#include "game/characters/viewer.h"
#include "game/data/stage_readers.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/layer_tools.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/progress/locking_data.h"
#include "game/world/camera_manager.h"
#include "game/world/fly_manager.h"
#include "game/world/live_scene.h"
#include "game/world/spawner_manager.h"
#include "game/world/trriger_behaiver.h"
#include "game/world/world_links.h"

namespace game {

using cash_pile::MAX_SHOW;

namespace {
constexpr int kTipNoShow = 91;
constexpr int kTipCapturing = 66;
constexpr int kCashLoopSound = 27;
// The upper bound is excluded, so a show plays one of the tracks 36 to 40.
constexpr int kFirstMusic = 36, kLastMusicExcluded = 41;
constexpr float kThrowArc = 2, kThrowTime = 1, kTakeTime = 0.2f, kDanceCameraBlend = 2;

engine::GameObject* SpawnCash() {
  SPool* pool = SimplePool::Instance().GetPool(StagePlay::kCashPool);
  if (!pool) {
    LOG_ERROR("stage: no object pool named \"{}\"", StagePlay::kCashPool);
    return nullptr;
  }
  return pool->Spawn(true);
}

void RecycleCash(engine::GameObject* go) {
  if (!go) return;
  // Without the pool the bundle is destroyed, so it does not stay in the scene.
  if (SPool* pool = SimplePool::Instance().GetPool(StagePlay::kCashPool)) pool->Recycle(go);
  else engine::Destroy(go);
}

int Fly(engine::Transform& what, engine::Vec3 from, engine::Vec3 to, float arc, float seconds,
        std::function<void()> landed) {
  std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
  p->trans = &what;
  p->startPos = from;
  p->endPos = to;
  p->controllerYDif = arc;
  p->druation = seconds;
  p->delayDruation = 0;
  p->callBack = std::move(landed);
  return FlyManager::Instance().AddFlyParam(std::move(p), nullptr);
}

Player* PlayerOfCollider(engine::Collider& other) {
  // The cheap layer test spares the role lookup for everything that is not the player.
  if (other.gameObject().layer() != LayerTools::Player()) return nullptr;
  auto& links = WorldLinks::Current();
  Role* role = links.roleOf ? links.roleOf(other.gameObject()) : nullptr;
  return dynamic_cast<Player*>(role);
}

fw::FormService* Forms() { return GameEntry::UI(); }
}  // namespace

void RegisterStagePlay() {
  engine::ComponentRegistry::Instance()
      .Register<StagePlay>("StagePlay")
      .Field("ViewerPoints", &StagePlay::ViewerPoints)
      .Field("StartPoint", &StagePlay::StartPoint)
      .Field("PushPoint", &StagePlay::PushPoint)
      .Field("DancePoint", &StagePlay::DancePoint)
      .Field("StepDown", &StagePlay::StepDown)
      .Field("CashRoot", &StagePlay::CashRoot)
      .Field("NpcFreshInterval", &StagePlay::NpcFreshInterval)
      .Field("NpcLeaveInterval", &StagePlay::NpcLeaveInterval)
      .Field("DanceCamera", &StagePlay::DanceCamera);
}

// Copies only the fields set up in the scene. The pile, the clocks, the timer ids and the found
// children are left to their defaults, so a copy cannot cancel or recycle what belongs to the
// source.
StagePlay::StagePlay(const StagePlay& other)
    : engine::Component(other),
      ViewerPoints(other.ViewerPoints),
      StartPoint(other.StartPoint),
      PushPoint(other.PushPoint),
      DancePoint(other.DancePoint),
      StepDown(other.StepDown),
      CashRoot(other.CashRoot),
      NpcFreshInterval(other.NpcFreshInterval),
      NpcLeaveInterval(other.NpcLeaveInterval),
      DanceCamera(other.DanceCamera) {}

std::string StagePlay::StoreKey() const { return std::to_string(_sceneId) + kStoreSuffix; }

void StagePlay::Awake() {
  // Kept for the stage's life, so a save made during a scene change still goes to this stage's own
  // key.
  _sceneId = Global::Instance().CurrentSceneId();
  _pad = gameObject().GetComponentInChildren<TrrigerBehaiver>(true);
  TriggerArea* spot = gameObject().GetComponentInChildren<TriggerArea>(true);
  _danceArea = spot;
  if (spot) spot->Owner = this;
  else LOG_ERROR("stage: no dance spot (TriggerArea) under \"{}\"", gameObject().name());
  engine::Transform* performer = transform().Find("Performer");
  _performer = performer ? &performer->gameObject() : nullptr;
  engine::Transform* notes = transform().Find("Music_Anima");
  _musicAnima = notes ? &notes->gameObject() : nullptr;
  ViewerList.reserve(ViewerPoints.size());
  if (engine::GameObject* band = _performer.Get()) band->SetActive(false);
  if (spot) spot->gameObject().SetActive(false);
  TrrigerBehaiver* pad = _pad.Get();
  if (!pad) {
    LOG_ERROR("stage: no special-play pad under \"{}\"", gameObject().name());
    return;
  }
  StartPlayOnPadUse(*pad, *this, &StagePlay::GamePlayStart);
  // Copied after StartPlayOnPadUse has set it, so entering the pad starts the show just as its
  // success action does.
  pad->TrrigerEnterAction = pad->TrrigerSuccessAction;
  _start = _startDropCash = _isPlaySound = false;
  _spawnTimer = 0;
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(kPlayId) : nullptr;
  if (!row) LOG_ERROR("stage: no special-play row {}; a show lasts 0 s", kPlayId);
  _stayInterval = row ? row->Duration : 0;
}

void StagePlay::Start() {
  // The pile is restored before the pad is looked at, so a stage without a usable pad still shows
  // its cash.
  DeserilizeItem();
  TrrigerBehaiver* pad = _pad.Get();
  if (!pad || pad->State() != TrrigerState::TS_FREE) return;
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(kPlayId) : nullptr;
  engine::Handle<TrrigerBehaiver> padHandle(pad);
  _bubbleId = GuideManager::Instance().CreateBubble(
      &pad->transform(), "Icon/" + (row ? row->Icon : std::string()), [] { return true; }, 0,
      [padHandle] {
        TrrigerBehaiver* p = padHandle.Get();
        return !p || !p->CanPlay();
      });
}

// ---- The show ----

void StagePlay::GamePlayStart() {
  // Flags, clocks and the spawn index all restart here. Viewers fill the points from the first one
  // again, and nothing of an earlier closing phase runs on.
  _startDropCash = false;
  _closing = false;
  _start = true;
  _clock = _spawnTimer = _payTimer = 0;
  refreshViewerIndex = 0;
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(kPlayId) : nullptr;
  _stayInterval = row ? row->Duration : 0;
  _musicId = SoundVolumeModule::Instance().PlaySound(engine::Random::Range(kFirstMusic, kLastMusicExcluded), "Bgm",
                                                     true, 0);
  if (TrrigerBehaiver* pad = _pad.Get()) {
    pad->SetState(TrrigerState::TS_Work);
    pad->SetRootShow(false);
  }
  // The last show's delayed hiding may still be pending and would otherwise switch the band off in
  // the middle of this one.
  if (_bandTimer) TimerManager::Instance().CancelTimer(_bandTimer);
  _bandTimer = 0;
  if (engine::GameObject* band = _performer.Get()) {
    band->SetActive(true);
    Play(&band->transform(), "Singer", "Sing");
    Play(&band->transform(), "Guitarist", "PlayGuitar");
    Play(&band->transform(), "Drummer", "BeatDrum");
    Play(&band->transform(), nullptr, "Performer_Start");
  }
  if (engine::GameObject* notes = _musicAnima.Get()) Play(&notes->transform(), nullptr, "Music_Anima_Start");
  ViewerList.clear();
  _needGo.clear();
  if (TriggerArea* spot = _danceArea.Get()) spot->gameObject().SetActive(true);
  LOG_INFO("stage: the show starts for {} s", _stayInterval);
  // Called last because ShowDialog answers with a tip unless _start is already set.
  ShowDialog();
}

void StagePlay::Play(engine::Transform* at, const char* child, const char* state) {
  // A null child means the animator sits on `at` itself. A missing child or animator is skipped,
  // so an incomplete band does not stop the show.
  engine::Transform* t = child ? at->Find(child) : at;
  engine::Animator* anim = t ? t->gameObject().GetComponent<engine::Animator>() : nullptr;
  if (anim) anim->Play(state);
}

bool StagePlay::BandShown() const {
  engine::GameObject* band = _performer.Get();
  return band && band->activeSelf();
}

void StagePlay::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void StagePlay::Tick(float dt) {
  // With a duration of 60 s the payers are picked at 30 s and the show ends at 60 s. Sending
  // payers depends on _startDropCash and not on _start, so it can go on while the other viewers
  // are leaving.
  if (_start) {
    _spawnTimer += dt;
    _clock += dt;
    if (_spawnTimer >= NpcFreshInterval) {
      // Set to zero and not reduced by the interval, so a long frame brings one viewer and no
      // burst.
      _spawnTimer = 0;
      if (refreshViewerIndex < static_cast<int>(ViewerPoints.size())) SpawnViewer();
    }
    if (!_startDropCash && _clock >= _stayInterval / 2) PickPayers();
    if (_clock >= _stayInterval) EndPlay();
  }
  if (_startDropCash && !_needGo.empty()) {
    _payTimer += dt;
    if (_payTimer >= NpcLeaveInterval) {
      _payTimer = 0;
      SendPayer();
    }
  }
  if (!_start && _closing) SendAway(dt);
}

void StagePlay::SpawnViewer() {
  engine::Transform* place = ViewerPoints[refreshViewerIndex].Get();
  // Advanced before the result is known: a failed spawn gives up its point and is not retried.
  ++refreshViewerIndex;
  std::shared_ptr<ISpawnedNpc> made = SpawnerManager::Instance().AddViewer(StartPoint.Get(), place);
  Viewer* viewer = made ? dynamic_cast<Viewer*>(made->AsNpc()) : nullptr;
  if (!viewer) return;
  viewer->Stage = this;
  // The id is kept and not the pointer, because the viewer may be gone by the time it is paid or
  // sent off.
  ViewerList.push_back(viewer->Sid);
}

Viewer* StagePlay::ViewerOf(int sid) const {
  ISpawnedNpc* npc = SpawnerManager::Instance().GetNpc(sid);
  return npc ? dynamic_cast<Viewer*>(npc->AsNpc()) : nullptr;
}

void StagePlay::PickPayers() {
  _needGo.clear();
  // A uniform shuffle; a sort by a random comparison is neither uniform nor well defined.
  for (int i = static_cast<int>(ViewerList.size()) - 1; i > 0; --i)
    std::swap(ViewerList[i], ViewerList[engine::Random::Range(0, i + 1)]);
  // Of five viewers, two become payers and three stay in ViewerList. Taking the payers out of that
  // list keeps SendAway from ordering them to leave before they pay.
  const size_t n = std::min<size_t>(2, ViewerList.size());
  for (size_t i = 0; i < n; ++i) {
    if (Viewer* v = ViewerOf(ViewerList[i])) v->NeedPushMoney = true;
    _needGo.push_back(ViewerList[i]);
  }
  ViewerList.erase(ViewerList.begin(), ViewerList.begin() + static_cast<long>(n));
  // The first payer sets off one full NpcLeaveInterval after the choice.
  _payTimer = 0;
  _startDropCash = true;
}

void StagePlay::SendPayer() {
  int sid = _needGo.front();
  // Taken off the queue before the lookup, so a payer that no longer exists uses up its turn and
  // does not block the next.
  _needGo.erase(_needGo.begin());
  Viewer* v = ViewerOf(sid);
  if (!v) return;
  if (v->NeedPushMoney) {
    v->State = Viewer::kTip;
    // The goal the viewer already has is redirected to the push point. Without a goal or a push
    // point only the state changes.
    if (Goal* goal = v->CurrentGoal())
      if (engine::Transform* push = PushPoint.Get()) goal->destPoint = push->position();
  } else {
    v->State = Viewer::kLeave;
  }
}

void StagePlay::EndPlay() {
  _start = false;
  // From here the same timer measures the gaps between leaving viewers in SendAway.
  _spawnTimer = 0;
  _closing = true;
  if (TriggerArea* spot = _danceArea.Get()) spot->gameObject().SetActive(false);
  // With nobody left to send away the show closes at once.
  if (ViewerList.empty()) GamePlayOver();
}

void StagePlay::SendAway(float dt) {
  _spawnTimer += dt;
  if (_spawnTimer < kLeaveStep || ViewerList.empty()) return;
  _spawnTimer = 0;
  int sid = ViewerList.front();
  ViewerList.erase(ViewerList.begin());
  if (Viewer* v = ViewerOf(sid)) v->State = Viewer::kLeave;
  // The show is over as soon as the last viewer is told to leave; it does not wait for anyone to
  // walk out.
  if (ViewerList.empty()) GamePlayOver();
}

void StagePlay::GamePlayOver() {
  _closing = false;
  _startDropCash = false;
  if (engine::GameObject* band = _performer.Get()) {
    Play(&band->transform(), nullptr, "Performer_Stop");
    engine::Handle<engine::GameObject> h(band);
    if (_bandTimer) TimerManager::Instance().CancelTimer(_bandTimer);
    // The callback uses `this`, so CancelTimers has to run before the stage goes. The handle
    // covers the band being destroyed on its own.
    _bandTimer = TimerManager::Instance().AddTimer(kBandHideDelay, 1, kBandHideDelay, [this, h] {
      _bandTimer = 0;
      if (engine::GameObject* b = h.Get()) b->SetActive(false);
    });
  }
  if (engine::GameObject* notes = _musicAnima.Get()) Play(&notes->transform(), nullptr, "Music_Anima_Stop");
  if (TrrigerBehaiver* pad = _pad.Get()) {
    pad->SetRootShow(true);
    pad->SetState(TrrigerState::TS_COUNTDOWN);
  }
  SoundVolumeModule::Instance().PlaySceneSound(_sceneId);
  _musicId = -1;
  if (TriggerArea* spot = _danceArea.Get()) spot->gameObject().SetActive(false);
  fw::FormService* ui = Forms();
  fw::UIForm* form = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(kFormName)) : nullptr;
  // Only one of the two is called here: an open form is closed, and EndDancePlay is called
  // directly only when there is no form and a play is still running.
  if (form) ui->CloseUIForm(form);
  else if (GamePlayManager::Instance().IsPlaying()) GamePlayManager::Instance().EndDancePlay();
  LOG_INFO("stage: the show is over; the pile holds {}", _totalNum);
}

// ---- Dancing ----

void StagePlay::ShowDialog() {
  if (!_start) {
    UIFunc::ShowTip(LanguageTool::GetLang(kTipNoShow));
    return;
  }
  Player* player = LivePlayer();
  if (!player) return;
  if (player->IsCapturing()) {
    UIFunc::ShowTip(LanguageTool::GetLang(kTipCapturing));
    return;
  }
  GamePlayManager::Instance().SetPlayerCanMove(true);
  // Saved before the player is moved, so the remembered place is the step-down point and not a
  // spot on the stage.
  if (engine::Transform* down = StepDown.Get()) player->SavePos(down->position());
  if (engine::Transform* spot = DancePoint.Get()) {
    player->SwitchPos(spot->position(), true);
    player->SetRotation(spot->rotation());
  }
  // DanceStay tests this flag, so standing on the dance spot does not count towards another dialog
  // while the player is dancing.
  player->SpecialWorkState = true;
  player->SetActiveAttach(false);
  if (fw::FormService* ui = Forms()) ui->OpenUIForm(AssetUtility::GetUIFormAsset(kFormName), "Default");
  engine::GameObject* cam = DanceCamera.Get();
  if (auto* virtualCamera = cam ? cam->GetComponent<kit::VirtualCamera>() : nullptr)
    CameraManager::Instance().ActiveCamera(virtualCamera, kit::BlendStyle::Cut, nullptr, kDanceCameraBlend);
}

void StagePlay::TriggerEnter(Role& role, engine::Transform&) {
  // Entering restarts the stay time, which is why leaving needs no work of its own.
  if (_start && dynamic_cast<Player*>(&role)) _elapseSeconds = 0;
}

void StagePlay::TriggerExit(Role&, engine::Transform&) {}

void StagePlay::TriggerStay(Role& role, engine::Transform&) {
  // The stay is counted in physics steps, so it adds the step time and not the frame time.
  if (dynamic_cast<Player*>(&role)) DanceStay(static_cast<float>(engine::Physics::StepTime()));
}

void StagePlay::DanceStay(float stepTime) {
  Player* player = LivePlayer();
  if (!_start || !player || player->SpecialWorkState) return;
  _elapseSeconds += stepTime;
  if (_elapseSeconds >= kDanceStay) {
    // Cleared before the call, so a dialog refused with a tip is tried again only after another
    // full kDanceStay.
    _elapseSeconds = 0;
    ShowDialog();
  }
}

// ---- The pile ----

int ParValueOf(const std::string& text) {
  auto v = engine::ParseInt(text);
  // Zero and negative values are refused because the pile code divides by this number. "50" gives
  // 50, while "0" or "abc" gives the default.
  if (v && *v > 0) return *v;
  LOG_ERROR("stage: Const {} (bundle value) is \"{}\", not a whole number above 0; using {}",
            StagePlay::kConstParValue, text, StagePlay::kDefaultParValue);
  return StagePlay::kDefaultParValue;
}

StoredStagePile ReadStoredStagePile(int stored, int parValue) {
  StoredStagePile pile;
  // A negative stored amount counts as an empty pile. With bundles worth 50, a stored 1020 is laid
  // out as 20 bundles, and the odd 20 stays in the total.
  pile.totalNum = std::max(stored, 0);
  pile.layout = cash_pile::Wake(pile.totalNum / parValue);
  return pile;
}

void StagePlay::ReadParValue() { _moneyParValue = ParValueOf(Game::GetConstValue(kConstParValue)); }

void StagePlay::RecalcHeight() {
  // Worked out from the total each time and not stepped along, so the next slot cannot drift from
  // the amount.
  cash_pile::Slot s = cash_pile::NextSlot(_totalNum / _moneyParValue);
  _currentHeight = s.height;
  _cashRow = s.row;
  _cashCol = s.col;
}

void StagePlay::ClearPile() {
  for (auto& h : _cashList)
    if (engine::GameObject* go = h.Get()) RecycleCash(go);
  _cashList.clear();
}

void StagePlay::DeserilizeItem() {
  // Must come first, since the stored amount is divided by the bundle value.
  ReadParValue();
  StoredStagePile pile = ReadStoredStagePile(Global::Instance().GetIntCache(StoreKey(), 0), _moneyParValue);
  _totalNum = pile.totalNum;
  // From here on OnDisable and OnApplicationPause may write the pile back.
  _pileRead = true;
  ClearPile();
  const cash_pile::WakeLayout& layout = pile.layout;
  engine::Transform* root = CashRoot.Get() ? CashRoot.Get() : &transform();
  for (int k : layout.slots) {
    engine::GameObject* bundle = SpawnCash();
    // Without bundles the pile is shown short, but _totalNum keeps the full amount.
    if (!bundle) break;
    bundle->transform().SetParent(root, false);
    bundle->transform().SetLocalPosition(cash_pile::SlotPosition(k));
    bundle->transform().SetLocalRotation(engine::Quat{});
    bundle->transform().SetLocalScale({1, 1, 1});
    _cashList.emplace_back(bundle);
  }
  _currentHeight = layout.next.height;
  _cashRow = layout.next.row;
  _cashCol = layout.next.col;
}

// The running total is wider than the stored int, so a larger amount is saved as the nearest value
// that fits.
void StagePlay::SerilizeItem() { Global::Instance().SetIntCache(StoreKey(), cash_pile::ClampToInt(_totalNum)); }

void StagePlay::PushMoney(Viewer& viewer) {
  viewer.PlayAction("Idle", false);
  std::optional<int32_t> tips = LatestPrice(
      [] {
        Game* game = CurrentGame();
        return game && game->CurrentLockingData ? game->CurrentLockingData->GetLastUnlockBase() : nullptr;
      }(),
      UnlockPrice::CustomerTips);
  // Only whole bundles are paid: tips of 120 with bundles of 50 give 2 bundles, and the pile grows
  // by 100. A tip below one bundle adds nothing.
  const int b = tips ? *tips / _moneyParValue : 0;
  if (b <= 0) return;
  engine::Transform* root = CashRoot.Get() ? CashRoot.Get() : &transform();
  engine::Transform* from = viewer.GetRoot();
  const engine::Vec3 start = (from ? from->position() : root->position()) + engine::Vec3{0, 0, 0.2f};
  engine::Handle<StagePlay> self(this);
  for (int i = 0; i < b; ++i) {
    const std::int64_t bundles = _totalNum / _moneyParValue;
    // Tested per bundle, since the total grows inside the loop and one tip can cross the limit.
    // Bundles past it fly to spread-out places on the top layer (i = 5 gives 2 and 1) and are
    // recycled on landing.
    const bool shown = bundles < MAX_SHOW;
    const cash_pile::Slot slot =
        shown ? cash_pile::NextSlot(bundles) : cash_pile::Slot{cash_pile::MAX_LAYER, i % 3, i % 4};
    const engine::Vec3 local = cash_pile::SlotPosition(slot);
    engine::GameObject* bundle = SpawnCash();
    if (bundle) {
      engine::Handle<engine::GameObject> h(bundle);
      // CashStay takes nothing while this is above 0, so the player cannot collect a bundle that
      // is still on its way to the pile.
      ++_inFlight;
      // Listed at launch and not at landing, so the back of the list is the topmost slot whatever
      // order the flights end in.
      if (shown) _cashList.push_back(h);
      bundle->transform().SetPosition(start);
      Fly(bundle->transform(), start, root->TransformPoint(local), kThrowArc, kThrowTime, [self, h, shown, local] {
        StagePlay* stage = self.Get();
        // Lowered before the bundle is checked, so one destroyed in flight does not block
        // collecting for good.
        if (stage) stage->_inFlight = std::max(0, stage->_inFlight - 1);
        engine::GameObject* go = h.Get();
        if (!go) return;
        if (!shown || !stage) {
          RecycleCash(go);
          return;
        }
        engine::Transform* parent = stage->CashRoot.Get() ? stage->CashRoot.Get() : &stage->transform();
        go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(local);
        go->transform().SetLocalRotation(engine::Quat{});
        go->transform().SetLocalScale({1, 1, 1});
      });
    }
    // Counted at once, even when no bundle could be spawned, so the money does not depend on the
    // animation finishing.
    _totalNum = cash_pile::SaturatingAdd(_totalNum, _moneyParValue);
  }
  RecalcHeight();
  SerilizeItem();
}

void StagePlay::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == LayerTools::Player()) CashEnter();
}

void StagePlay::OnTriggerStay(engine::Collider& other) {
  Player* player = PlayerOfCollider(other);
  if (!player) return;
  engine::Transform* root = player->GetRoot();
  CashStay(root ? root->position() : engine::Vec3{}, static_cast<float>(engine::Physics::StepTime()));
}

void StagePlay::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().layer() == LayerTools::Player()) CashExit();
}

void StagePlay::CashEnter() {
  _timerSound = 0;
  // Remembered so that CashExit can report the gain: entering with 200 and leaving with 350
  // reports 150, and a stay without a gain sends nothing.
  _enterGold = Global::Instance().Cash();
}

void StagePlay::CashExit() {
  StopCashSound();
  const std::int64_t now = Global::Instance().Cash();
  if (now > _enterGold)
    if (AdManager* ad = AdManager::Instance())
      ad->SendCashTakeEvent(static_cast<int>(now), _sceneId, static_cast<int>(now - _enterGold));
}

void StagePlay::CashStay(engine::Vec3 playerPos, float stepTime) {
  // Counts the whole stay, also while the pile is empty or bundles are in flight; the minimum
  // sound time below is measured with it.
  _timerSound += stepTime;
  if (_totalNum <= 0 || _inFlight > 0) return;
  if (!_isPlaySound) {
    _isPlaySound = true;
    _cashSoundId = SoundVolumeModule::Instance().PlaySound(kCashLoopSound, "Scene", true, 0);
  }
  // The number of bundles before this take. It falls with each bill to tell hidden bundles from
  // those on display.
  std::int64_t running = _totalNum / _moneyParValue;
  const cash_pile::Take take = cash_pile::TakeStep(_totalNum, _moneyParValue);
  {
    // The cash and the pile commit together: a kill in between must not pay the pile twice.
    StoreBatch batch = Global::Instance().Batch();
    Global::Instance().AddCash(cash_pile::ClampToInt(take.cash), CostType::CT_STAGE);
    _totalNum -= take.cash;
    SerilizeItem();
  }
  const engine::Vec3 target = playerPos + engine::Vec3{0, 0.5f, 0.2f};
  for (int i = 0; i < take.bills; ++i, --running) {
    engine::GameObject* bundle = nullptr;
    // Bundles above MAX_SHOW have no object, so one is spawned at the top of the pile. With
    // MAX_SHOW + 2 bundles and 4 bills, the first two are spawned and the last two come off the
    // display.
    if (running > MAX_SHOW) {
      bundle = SpawnCash();
      if (bundle && !_cashList.empty())
        if (engine::GameObject* top = _cashList.back().Get()) bundle->transform().SetPosition(top->transform().position());
    } else {
      // Entries whose object is already gone are dropped until a live one turns up.
      while (!_cashList.empty() && !bundle) {
        bundle = _cashList.back().Get();
        _cashList.pop_back();
      }
      // Detached with its world position kept, so the flight starts where the bundle lay.
      if (bundle) bundle->transform().SetParent(nullptr, true);
    }
    if (bundle) {
      engine::Handle<engine::GameObject> h(bundle);
      // These flights are not counted in _inFlight, so the next physics step can go on taking.
      Fly(bundle->transform(), bundle->transform().position(), target, 0, kTakeTime, [h] {
        if (engine::GameObject* go = h.Get()) RecycleCash(go);
      });
    }
  }
  RecalcHeight();
  if (_totalNum > 0) return;
  _totalNum = 0;
  // The loop sound is not cut before kSoundMin of the stay has passed. If the pile empties 0.2 s
  // short of that, a timer stops the sound 0.2 s later.
  if (_timerSound >= kSoundMin) {
    StopCashSound();
    return;
  }
  if (_soundTimer) TimerManager::Instance().CancelTimer(_soundTimer);
  _soundTimer = TimerManager::Instance().AddTimer(kSoundMin - _timerSound, 1, kSoundMin - _timerSound, [this] {
    _soundTimer = 0;
    StopCashSound();
  });
}

void StagePlay::StopCashSound() {
  // Leaving, emptying the pile, the timer and disabling can each call this, so a repeated call
  // must do nothing.
  if (!_isPlaySound) return;
  _isPlaySound = false;
  SoundVolumeModule::Instance().StopSound(_cashSoundId);
  _cashSoundId = -1;
}

// ---- Lifetime ----

void StagePlay::CancelTimers() {
  // Both callbacks use `this`, so neither may outlive the stage. Setting the ids to 0 lets
  // OnDisable and OnDestroy both call this.
  if (_bandTimer) TimerManager::Instance().CancelTimer(_bandTimer);
  if (_soundTimer) TimerManager::Instance().CancelTimer(_soundTimer);
  _bandTimer = _soundTimer = 0;
}

void StagePlay::OnDisable() {
  CancelTimers();
  StopCashSound();
  if (_bubbleId >= 0) {
    GuideManager::Instance().DestroyBubble(_bubbleId);
    _bubbleId = -1;
  }
  // Disabled before its Start (a quit or a scene change in the frame it woke) the pile was never
  // read: writing it back would empty the stored one.
  if (_pileRead) SerilizeItem();
}

void StagePlay::OnDestroy() { CancelTimers(); }

void StagePlay::OnApplicationPause(bool paused) {
  // The system may kill a paused app without another callback, so the pile is saved now.
  if (paused && _pileRead) SerilizeItem();
}

}  // namespace game
