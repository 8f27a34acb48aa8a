/*
 * Decides when a special play may start and keeps the pad's state between sessions. Awake reads
 * the two countdown lengths, restores the stored record and shows it. Entering and staying on the
 * collider fill a stand timer; when it runs out, Act starts the play or asks for a video whose
 * answer starts it. State changes go through SetState, which updates Data, refreshes the icons,
 * root and countdown, and then writes the record. Tick leads from the hidden pause to the visible
 * cool-down and on to TS_VIDEO, while leaving TS_Work is up to whoever calls SetState.
 */
#include "game/world/trriger_behaiver.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/time_utils.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/frame/world_canvas_camera.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/camera_manager.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/pad_widgets.h"

namespace game {

namespace {
constexpr int kAdFailWords = 65;

// Row ids do not follow the enum order: SingerPlay is 0 in the enum but reads row 6. The last
// return covers a value outside the three kinds, which a cast or loaded data could bring in.
int PlayRowOf(TrrigerType type) {
  switch (type) {
    case TrrigerType::SingerPlay: return 6;
    case TrrigerType::SummerPlay: return 4;
    case TrrigerType::FirePlay: return 5;
  }
  return 6;
}
}  // namespace

void RegisterTrrigerBehaiver() {
  engine::ComponentRegistry::Instance()
      .Register<TrrigerBehaiver>("TrrigerBehaiver")
      .Field("TrrigerType", &TrrigerBehaiver::TrrigerType)
      .Field("TrrigerInterval", &TrrigerBehaiver::TrrigerInterval);
}

std::string TrrigerBehaiver::StoreKey() const { return TrrigerKey(_sceneId, TrrigerType); }

ADType TrrigerBehaiver::Placement() const {
  switch (TrrigerType) {
    case TrrigerType::SingerPlay: return ADType::SingerPlay;
    case TrrigerType::SummerPlay: return ADType::SummerPlay;
    case TrrigerType::FirePlay: return ADType::FirePlay;
  }
  return ADType::SingerPlay;
}

void TrrigerBehaiver::Awake() {
  _sceneId = GamePlayManager::Instance().SceneId();
  engine::Transform& t = transform();
  _root = PadObjectAt(t, "Root");
  _canvas = PadObjectAt(t, "Root/TipsCanvas");
  _bubble.progressImage = PadWidgetAt<engine::Image>(t, "Root/TipsCanvas/Normal/ProgressImage");
  _bubble.notEnoughImage = PadObjectAt(t, "Root/TipsCanvas/Normal/NotEnoughImage");
  _bubble.icon = PadWidgetAt<engine::Image>(t, "Root/TipsCanvas/Normal/Icon");
  _bubble.videoIcon = PadObjectAt(t, "Root/TipsCanvas/Normal/Icon/VideoIcon");
  _bubble.freeIcon = PadObjectAt(t, "Root/TipsCanvas/Normal/Icon/Free");
  _cdTextWidget = PadWidgetAt<engine::Text>(t, "Root/TipsCanvas/Normal/CDText");
  _collider = gameObject().GetComponent<engine::Collider>();
  if (!_root || !_collider) LOG_ERROR("special-play pad {}: no \"Root\" or no collider", gameObject().name());
  if (engine::GameObject* canvas = _canvas.Get()) UseWorldCanvasCamera(*canvas);
  // The lengths first, so a restored pause or cool-down without time left runs its full length.
  ReadRow();
  // Needs _sceneId and TrrigerType, which make up the store key, and must come before
  // RefreshState, which shows the restored state and uses up its time left.
  DeserilizeItem();
  RefreshState();
  _bubble.SetFill(0);
  _bubble.ShowNotEnough(false);
  _playerIn = false;
  // From here on the pad may write its record. Before this point Data can still hold the defaults,
  // and a write from OnDisable or SetState would replace the stored state with them.
  _awake = true;
  // The timer may fire after the pad is gone, so the callback holds a handle and checks it instead
  // of capturing this.
  engine::Handle<TrrigerBehaiver> self(this);
  TimerManager::Instance().AddTimer(0, 1, 1, [self] {
    if (TrrigerBehaiver* pad = self.Get()) pad->FaceCamera();
  });
}

// Without a row both lengths stay 0. A countdown of length 0 still lasts until Tick has gathered
// one second, then moves to the next state.
void TrrigerBehaiver::ReadRow() {
  auto& links = GamePlayLinks::Current();
  const int id = PlayRowOf(TrrigerType);
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(id) : nullptr;
  if (!row) {
    LOG_ERROR("special-play pad {}: no special-play row {}; its cool-downs are 0", TrrigerTypeName(TrrigerType), id);
    return;
  }
  _videoAllTimer = row->CoolingTime;
  // The stage's pad has no hidden pause: the show itself shows it again with its cool-down.
  _interShowAllTime = TrrigerType == TrrigerType::SingerPlay ? 0 : row->PointCoolDown;
  if (_bubble.icon && !row->Icon.empty()) LoadImageTool::LoadImage(_bubble.icon.Get(), "Icon/" + row->Icon, true);
}

void TrrigerBehaiver::FaceCamera() {
  engine::Camera* cam = CameraManager::Instance().MainCamera.Get();
  // Taking over the camera's rotation, rather than aiming at its position, keeps the canvas
  // parallel to the screen.
  if (engine::GameObject* canvas = _canvas.Get(); canvas && cam) canvas->transform().SetRotation(cam->transform().rotation());
}

void TrrigerBehaiver::OnEnable() {
  // The flag pairs each subscription with one unsubscription when the pad is switched on and off
  // repeatedly.
  if (!_subscribed)
    _subscribed = EventExtension::Subscribe(GameEntry::Event(), CustomEventType::DayAndNightSwitch, this,
                                            &TrrigerBehaiver::OnDayAndNightSwitch);
}

void TrrigerBehaiver::OnDisable() {
  if (_awake) SerilizeItem();
  _standSound.Stop();
  if (_subscribed)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::DayAndNightSwitch, this,
                                &TrrigerBehaiver::OnDayAndNightSwitch);
  _subscribed = false;
}

void TrrigerBehaiver::OnApplicationPause(bool paused) {
  if (paused && _awake) SerilizeItem();
}

// A day switch shows a sunbathing or fireworks pad by its half, whatever its state.
void TrrigerBehaiver::OnDayAndNightSwitch(const void*, const GameEventBase&) {
  const bool day = DayAndNightController::Instance().IsDay;
  if (TrrigerType == TrrigerType::SummerPlay) SetRootShow(day);
  else if (TrrigerType == TrrigerType::FirePlay) SetRootShow(!day);
}

void TrrigerBehaiver::SetState(TrrigerState state) {
  Data.State = static_cast<int>(state);
  // Must run before the write: it starts the new state's countdown, and SerilizeItem stores
  // _interShowTime. The other way round, the record would pair the new state with the old
  // countdown's time.
  RefreshState();
  // Every change lands in the store at once: a kill after a free use gives no second one.
  if (_awake) SerilizeItem();
}

void TrrigerBehaiver::ShowIcons(bool video, bool free, bool countdown) {
  _videoShown = video, _freeShown = free, _cdShown = countdown;
  if (_bubble.videoIcon) _bubble.videoIcon->SetActive(video);
  if (_bubble.freeIcon) _bubble.freeIcon->SetActive(free);
  if (_cdTextWidget) _cdTextWidget->gameObject().SetActive(countdown);
}

void TrrigerBehaiver::RefreshState() {
  // Drops the part of a second gathered so far, so a new countdown begins with a whole one.
  upDataTimer = 0;
  switch (State()) {
    case TrrigerState::TS_FREE:
      ShowIcons(false, true, false);
      SetRootShow(true);
      break;
    case TrrigerState::TS_VIDEO:
      ShowIcons(true, false, false);
      SetRootShow(true);
      break;
    case TrrigerState::TS_COUNTDOWN:
      _bubble.SetFill(0);
      ShowIcons(false, false, true);
      SetRootShow(true);
      StartCountdown(_videoAllTimer);
      break;
    case TrrigerState::TS_COUNTDOWNSHOW:
      SetRootShow(false);
      StartCountdown(_interShowAllTime);
      break;
    // TS_Work and TS_Lock change nothing on screen; during a play the pad's visibility is set
    // through SetRootShow.
    default: break;
  }
}

// A restored time left is used once and then cleared. With a full length of 60 and 12 stored, this
// countdown starts at 12 and the next one at 60.
void TrrigerBehaiver::StartCountdown(float fullLength) {
  if (Data.OfflineTimer > 0) {
    _interShowTime = Data.OfflineTimer;
    Data.OfflineTimer = 0;
  } else {
    _interShowTime = fullLength;
  }
  _cdText = TimeUtils::FormatTime(_interShowTime);
  if (_cdTextWidget) _cdTextWidget->text = _cdText;
}

// The argument is a wish that the time of day can overrule: a SummerPlay pad entering its
// cool-down at night stays hidden. Its time runs on all the same, since Tick does not look at the
// root.
void TrrigerBehaiver::SetRootShow(bool show) {
  bool shown = show;
  if (TrrigerType == TrrigerType::SummerPlay) shown = show && DayAndNightController::Instance().IsDay;
  else if (TrrigerType == TrrigerType::FirePlay) shown = show && !DayAndNightController::Instance().IsDay;
  if (engine::GameObject* root = _root.Get()) root->SetActive(shown);
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(shown);
  // A hidden collider sends no exit: the visit of a player standing on it ends here.
  if (!shown && _playerIn) EndVisit();
}

bool TrrigerBehaiver::RootShown() const {
  engine::GameObject* root = _root.Get();
  return root && root->activeSelf();
}

bool TrrigerBehaiver::ColliderOn() const {
  engine::Collider* c = _collider.Get();
  return c && c->enabled();
}

bool TrrigerBehaiver::CanTrriger() const {
  return State() == TrrigerState::TS_FREE || State() == TrrigerState::TS_VIDEO;
}

// The state alone is not enough: a FirePlay pad in TS_VIDEO by day can be triggered by its state,
// but its root is hidden.
bool TrrigerBehaiver::CanPlay() const { return CanTrriger() && RootShown(); }

void TrrigerBehaiver::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

// Frame times add up to at least one second before one second comes off the countdown, so the text
// is rebuilt about once a second and not every frame.
void TrrigerBehaiver::Tick(float dt) {
  const TrrigerState state = State();
  if (state != TrrigerState::TS_COUNTDOWN && state != TrrigerState::TS_COUNTDOWNSHOW) return;
  upDataTimer += dt;
  if (upDataTimer < 1) return;
  upDataTimer = 0;
  _interShowTime -= 1;
  if (state == TrrigerState::TS_COUNTDOWN) {
    // A restored time can have a fraction: 2.5 goes to 1.5, 0.5 and then -0.5, which ends the
    // countdown. The clamp keeps the negative value out of the text.
    _cdText = TimeUtils::FormatTime(std::max(_interShowTime, 0.0f));
    if (_cdTextWidget) _cdTextWidget->text = _cdText;
    if (_interShowTime <= 0) SetState(TrrigerState::TS_VIDEO);
  } else if (_interShowTime <= 0) {
    // SetState starts the visible cool-down at its full length, because the hidden pause has
    // already used up any restored time.
    SetState(TrrigerState::TS_COUNTDOWN);
  }
}

void TrrigerBehaiver::OnTriggerEnter(engine::Collider& other) {
  if (OnPlayerLayer(other)) PlayerEnter();
}

void TrrigerBehaiver::OnTriggerStay(engine::Collider& other) {
  // _playerIn is set only on enter, so a player already standing here when the pad becomes usable
  // has to step off and on again.
  if (!CanTrriger() || !_playerIn || !OnPlayerLayer(other)) return;
  Player* player = PadPlayerOf(other);
  if (!player) {
    _standSound.Stop();
    return;
  }
  PlayerStay(static_cast<float>(engine::Physics::StepTime()), player->IsCapturing());
}

void TrrigerBehaiver::OnTriggerExit(engine::Collider& other) {
  if (OnPlayerLayer(other)) PlayerExit();
}

void TrrigerBehaiver::PlayerEnter() {
  if (!CanTrriger()) return;
  _timer = 0;
  _playerIn = true;
  _standSound.Stop();
  _standSound.Start();
  if (TrrigerInterval <= 0) Act();  // no stand time: the pad acts on the step
}

// While the player is capturing, the timer stands still but keeps its value, so the stand goes on
// from there afterwards.
void TrrigerBehaiver::PlayerStay(float stepTime, bool capturing) {
  if (!CanTrriger() || !_playerIn || capturing) return;
  _timer += stepTime;
  // With the default interval of 1.5, a timer of 0.75 fills half the bar. The interval test keeps
  // a zero stand time from dividing by zero.
  _bubble.SetFill(TrrigerInterval > 0 ? std::min(_timer / TrrigerInterval, 1.0f) : 1.0f);
  if (_timer > TrrigerInterval) Act();
}

void TrrigerBehaiver::Act() {
  _standSound.Stop();
  // The visit ends before the action or the video request, so further stay messages cannot run Act
  // a second time.
  _playerIn = false;
  _timer = 0;
  if (State() == TrrigerState::TS_FREE) {
    if (TrrigerSuccessAction) TrrigerSuccessAction();
    // Set after the action, so TS_Work is the state that remains even if the action itself called
    // SetState.
    SetState(TrrigerState::TS_Work);  // the play hides the pad itself
  } else if (State() == TrrigerState::TS_VIDEO) {
    PlayVideo();
  }
}

void TrrigerBehaiver::PlayerExit() {
  if (!CanTrriger()) return;
  EndVisit();
}

void TrrigerBehaiver::EndVisit() {
  _playerIn = false;
  _timer = 0;
  _bubble.ShowNotEnough(false);
  _bubble.SetFill(0);
  _standSound.Stop();
}

void TrrigerBehaiver::PlayVideo() {
  AskPadVideoFor(*this, &TrrigerBehaiver::VideoAnswered, showRewardedAd, std::to_string(_sceneId), Placement(),
                 "special-play pad");
}

// The answer may come after another way changed the pad's state.
void TrrigerBehaiver::VideoAnswered(PadVideoAnswer answer) {
  if (State() != TrrigerState::TS_VIDEO) return;
  if (answer == PadVideoAnswer::Granted) {
    if (TrrigerSuccessAction) TrrigerSuccessAction();
    SetState(TrrigerState::TS_Work);
  } else if (answer == PadVideoAnswer::Refused) {
    UIFunc::ShowTip(LanguageTool::GetLang(kAdFailWords));
  }
}

// Only the written copy changes: a running play is written as its hidden pause with the full
// length, and a countdown as its time left, so neither a background nor a later cool-down reads
// a stale value.
void TrrigerBehaiver::SerilizeItem() {
  TrrigerData written = Data;
  const TrrigerState state = State();
  const bool counting = state == TrrigerState::TS_COUNTDOWN || state == TrrigerState::TS_COUNTDOWNSHOW;
  written.OfflineTimer = counting ? std::max(_interShowTime, 0.0f) : 0.0f;
  if (state == TrrigerState::TS_Work) {
    written.State = static_cast<int>(TrrigerState::TS_COUNTDOWNSHOW);
    // For SingerPlay this length is 0, so a show cut off by a shutdown comes back as a hidden
    // pause that passes to the full cool-down after about a second.
    written.OfflineTimer = _interShowAllTime;
  }
  Global& profile = Global::Instance();
  if (!profile.Store()) {
    LOG_ERROR("special-play pad {}: the profile has no settings store; its state is not kept", StoreKey());
    return;
  }
  profile.SetStringCache(StoreKey(), TrrigerDataToJson(written));
}

void TrrigerBehaiver::DeserilizeItem() {
  const std::string key = StoreKey();
  Global& profile = Global::Instance();
  // Without a store the text is empty, which is handled like a pad never saved: it starts with the
  // default record.
  std::string text = profile.Store() ? profile.GetStringCache(key, "") : std::string();
  std::optional<TrrigerData> read = TrrigerDataFromJson(text, key);
  Data = read ? *read : DefaultTrrigerData(TrrigerType);
  // The component's own kind wins over the stored number, since it is also the kind that selected
  // the key.
  Data.Type = static_cast<int>(TrrigerType);
}

}  // namespace game
