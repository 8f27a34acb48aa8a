/*
 * Runs one dance round after another on a bar measured from 0 to 100. OnInit turns the window
 * widths into that scale, OnOpen resets the form, and OnStart counts down before setting SP_START,
 * the one status in which Tick moves the cursor and a press is judged. A press freezes the round
 * in SP_COMPELETED, shows the verdict, and a timer then has ResetStatus draw a new row and return
 * to SP_START. The timer callbacks capture the form, so OnClose cancels whatever is still pending.
 */
#include "game/activities/stage_play_form.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/characters/entity_helper.h"
#include "game/characters/player.h"
#include "game/characters/timed_effect.h"
#include "game/data/activity_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/gm_button.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/cost_type.h"
#include "game/progress/game_play_manager.h"
#include "game/world/live_scene.h"

namespace game {

namespace {
constexpr float kCountdown = 3, kVerdictTime = 1;

// The animator states that go with a verdict: floatAnim plays on FloatAni, effectState on the
// effect that follows the player.
struct Verdict {
  const char* move;  // which of the row's three moves
  const char* floatAnim;
  const char* effectState;
};

Verdict VerdictOf(ClickStatus s) {
  switch (s) {
    case ClickStatus::perfect: return {"Perfect", "Float_Perfect", "Dancing_Effect_perfect"};
    case ClickStatus::good: return {"Ordinary", "Float_Good", "Dancing_Effect_good"};
    default: return {"Fault", "Float_Fault", "Dancing_Effect_fault"};
  }
}

// Returns a reference into the row, so the result is valid no longer than the row is.
const std::string& MoveOf(const TBDance& row, ClickStatus s) {
  switch (s) {
    case ClickStatus::perfect: return row.Perfect;
    case ClickStatus::good: return row.Ordinary;
    default: return row.Fault;
  }
}

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

float WidthOf(engine::RectTransform* r) { return r ? r->sizeDelta().x : 0; }

// A missing child or RectTransform gives 0, which shrinks that window to the exact trigger point.
float ChildWidth(engine::RectTransform* r, const char* name) {
  engine::Transform* t = r ? r->transform().Find(name) : nullptr;
  auto* rt = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  return WidthOf(rt);
}
}  // namespace

// The returned text ends the image path built in OnDancePress, so changing it also changes which
// art is loaded.
const char* ClickStatusName(ClickStatus s) {
  switch (s) {
    case ClickStatus::perfect: return "perfect";
    case ClickStatus::good: return "good";
    default: return "fault";
  }
}

// Both bounds are inclusive, and perfect is tested first because the two windows share a centre.
// The width is cut to a whole number and then halved as an integer: a perfectWidth of 15.8 becomes
// 15, then 7, so with t = 50 a cursor from 43 to 57 is perfect. With a goodWidth of 31 the half is
// 15, and 58 is good while 66 is a fault.
ClickStatus CheckClickStatus(float c, float t, float perfectWidth, float goodWidth) {
  const int a = static_cast<int>(perfectWidth) / 2;
  if (t - a <= c && c <= t + a) return ClickStatus::perfect;
  const int b = static_cast<int>(goodWidth) / 2;
  if (t - b <= c && c <= t + b) return ClickStatus::good;
  return ClickStatus::fault;
}

// Copies just the scene references. Timer ids, row, effect, status and measured widths start at
// their defaults, so a copy cannot cancel the source's timers and needs its own OnInit.
StagePlayForm::StagePlayForm(const StagePlayForm& other)
    : UGuiForm(other),
      View(other.View),
      Cursor(other.Cursor),
      Check(other.Check),
      Btn_Close(other.Btn_Close),
      Btn_Start(other.Btn_Start),
      Btn_Dance(other.Btn_Dance),
      FloatText(other.FloatText),
      FloatLight(other.FloatLight),
      Num(other.Num),
      FloatAni(other.FloatAni),
      BtnAnimator(other.BtnAnimator),
      CashStartPos(other.CashStartPos) {}

void StagePlayForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  _width = WidthOf(View.Get());
  if (_width <= 0) {
    LOG_ERROR("{}: the bar \"View\" has no width; every press is judged at 0", kFormName);
  } else {
    // Widths become per cents of the bar, the scale of the cursor value: a 60 wide window on a 400
    // wide bar gives 15. The check above keeps a zero width from being divided by.
    perfectWidth = ChildWidth(Check.Get(), "perfect") / _width * 100;
    goodWidth = ChildWidth(Check.Get(), "good") / _width * 100;
  }
  if (GMButton* b = Btn_Close.Get()) b->onClick.AddListener([this] { OnCloseClick(); });
  if (GMButton* b = Btn_Dance.Get()) {
    // The verdict hangs on the button going down, not on a completed click, so how long it is held
    // does not affect timing.
    b->OnDown = [this] { OnDancePress(); };
    b->OnUp = [this] { OnDanceRelease(); };
  }
  if (GMButton* b = Btn_Start.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnStart(); });
  }
}

// Does nothing if any link on the way to the main form's "Content" is missing. OnOpen hides it and
// OnClose must show it again.
void StagePlayForm::ShowContent(bool show) {
  fw::FormService* ui = GameEntry::UI();
  fw::UIForm* main = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset("MainUI")) : nullptr;
  engine::GameObject* root = main ? main->Handle() : nullptr;
  engine::Transform* content = root ? root->transform().Find("Content") : nullptr;
  if (content) content->gameObject().SetActive(show);
}

void StagePlayForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  GamePlayManager::Instance().SetPlayerCanMove(true);
  ShowContent(false);
  Show(Num.Get(), false);
  _start = false;
  _effectsMade = 0;
  ResetStatus(StagePlayStatus::SP_NONE);
  Show(Btn_Start.Get(), true);
  Show(Btn_Dance.Get(), false);
}

// Begins a round in the given status: SP_NONE leaves it idle, SP_START sets the cursor moving at
// once. The row id is drawn from 1 up to the row count, so the table's ids must run from 1 without
// gaps. Without a row, Tick and OnDancePress return early.
void StagePlayForm::ResetStatus(StagePlayStatus status) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* dances = tables ? tables->GetDataTable<TBDance>() : nullptr;
  const int count = dances ? static_cast<int>(dances->Count()) : 0;
  _row = count > 0 ? dances->GetRow(engine::Random::Range(1, count + 1)) : nullptr;
  if (!_row) LOG_ERROR("{}: no Dance row to play; the cursor stands still", kFormName);
  Show(FloatAni.Get(), false);
  _status = status;
  _cursorValue = 0;
  PlaceCursor();
  if (engine::RectTransform* check = Check.Get()) {
    check->gameObject().SetActive(false);
    engine::Vec2 p = check->anchoredPosition();
    // The verdict compares per cents, not positions, so window and cursor must share the same
    // origin on the bar for the picture to match it.
    check->SetAnchoredPosition({(_row ? _row->TriggerPoint : 0) / 100 * _width, p.y});
    check->gameObject().SetActive(true);
  }
}

// Maps the value onto the bar and keeps y: 25 on a 400 wide bar puts x at 100.
void StagePlayForm::PlaceCursor() {
  engine::RectTransform* cursor = Cursor.Get();
  if (!cursor) return;
  engine::Vec2 p = cursor->anchoredPosition();
  cursor->SetAnchoredPosition({_cursorValue / 100 * _width, p.y});
}

void StagePlayForm::OnStart() {
  if (_start) return;
  _start = true;
  Show(Btn_Start.Get(), false);
  Show(Btn_Dance.Get(), true);
  CancelTimers();
  // Shared so that the count survives between calls even if the callback is copied; the images
  // shown are 3, 2, 1.
  auto count = std::make_shared<int>(3);
  _countdownTimer = TimerManager::Instance().AddTimer(1, 3, 0, [this, count] {
    if (engine::Image* num = Num.Get()) {
      num->gameObject().SetActive(true);
      LoadImageTool::LoadImage(num, "StagePlay/pelm_dance_" + std::to_string(*count), true);
    }
    if (--*count <= 0) _countdownTimer = 0;
  });
  // Until this fires the status is still SP_NONE, so presses on the already visible dance button
  // are ignored.
  _startTimer = TimerManager::Instance().AddTimer(kCountdown, 1, kCountdown, [this] {
    _startTimer = 0;
    _status = StagePlayStatus::SP_START;
    Show(Num.Get(), false);
  });
}

void StagePlayForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  Tick(static_cast<float>(elapseSeconds));
}

void StagePlayForm::Tick(float dt) {
  if (!_start || _status != StagePlayStatus::SP_START || !_row) return;
  // CursorSpeed is in per cents per second: 50 crosses the bar in 2 seconds. A speed of 0 or less
  // never reaches 100, and the round then waits for a press.
  _cursorValue = std::clamp(_cursorValue + _row->CursorSpeed * dt, 0.0f, 100.0f);
  PlaceCursor();
  // A sweep without a press goes straight to a new round, with no verdict and no dance move.
  if (_cursorValue >= 100) ResetStatus(StagePlayStatus::SP_START);
}

void StagePlayForm::OnDancePress() {
  if (!_start || _status != StagePlayStatus::SP_START || !_row) return;
  SoundVolumeModule::Instance().PlaySound(kPressSound, "Scene", false, 0);
  // Set before anything else is judged: it stops the cursor in Tick and turns away further presses
  // until the next round.
  _status = StagePlayStatus::SP_COMPELETED;
  Show(FloatAni.Get(), true);
  const ClickStatus verdict = CheckClickStatus(_cursorValue, _row->TriggerPoint, perfectWidth, goodWidth);
  if (verdict == ClickStatus::fault) VibrateManager::Instance().HapticVibrate(VibrateType::SoftImpact);
  const Verdict v = VerdictOf(verdict);
  if (engine::Animator* ani = FloatAni.Get()) ani->Play(v.floatAnim);
  Player* player = LivePlayer();
  if (player) player->SpecialPlayAcion(MoveOf(*_row, verdict));
  // One effect is made and reused by later presses; if the player or model is missing now, the
  // next press tries again.
  if (!_effect && player && player->Model()) {
    AutoFollowEffect* fx =
        EntityHelper::ShowAutoFollowEffect(EntityHelper::DancingEffect, 0, &player->Model()->transform(), nullptr);
    if (fx) {
      fx->SetResident(true);
      _effect = fx;
      ++_effectsMade;
    }
  }
  if (AutoFollowEffect* fx = _effect.Get())
    if (auto* anim = fx->gameObject().GetComponentInChildren<engine::Animator>()) anim->Play(v.effectState);
  const std::string art = std::string("ChineseArtFont/pelm_dance_") + ClickStatusName(verdict);
  LoadImageTool::LoadImage(FloatText.Get(), art, false);
  LoadImageTool::LoadImage(FloatLight.Get(), art, false);
  if (verdict == ClickStatus::perfect) {
    // The form adds no cash itself, it fires the event with the amount and a start position, the
    // origin if CashStartPos is unset.
    engine::Vec3 at = CashStartPos ? CashStartPos->position() : engine::Vec3{};
    EventExtension::Fire(GameEntry::Event(), CustomEventType::GotStayTax, this, kPerfectCash, CostType::CT_STAGE, at);
  }
  if (_nextTimer) TimerManager::Instance().CancelTimer(_nextTimer);
  _nextTimer = TimerManager::Instance().AddTimer(kVerdictTime, 1, kVerdictTime, [this] {
    _nextTimer = 0;
    ResetStatus(StagePlayStatus::SP_START);
  });
  if (GMButton* b = Btn_Dance.Get()) {
    if (engine::Transform* down = b->transform().Find("img_down")) down->gameObject().SetActive(true);
    if (engine::Transform* up = b->transform().Find("img_up")) up->gameObject().SetActive(false);
  }
  if (engine::Animator* ani = BtnAnimator.Get()) ani->Play("Anima");
}

// Swaps the button art back and leaves the round untouched.
void StagePlayForm::OnDanceRelease() {
  GMButton* b = Btn_Dance.Get();
  if (!b) return;
  if (engine::Transform* down = b->transform().Find("img_down")) down->gameObject().SetActive(false);
  if (engine::Transform* up = b->transform().Find("img_up")) up->gameObject().SetActive(true);
}

// OnClose does not call SwitchPos itself, so the player is moved here, before the form closes.
void StagePlayForm::OnCloseClick() {
  if (Player* player = LivePlayer()) player->SwitchPos(player->oriPos, true);
  Close(true);
}

// An id of 0 means no timer is pending; callbacks zero their own id when done, so a finished timer
// is not cancelled here.
void StagePlayForm::CancelTimers() {
  for (int* id : {&_countdownTimer, &_startTimer, &_nextTimer}) {
    if (*id) TimerManager::Instance().CancelTimer(*id);
    *id = 0;
  }
}

void StagePlayForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  CancelTimers();
  ShowContent(true);
  _start = false;
  _status = StagePlayStatus::SP_NONE;
  if (!isShutdown) GamePlayManager::Instance().EndDancePlay();
  if (AutoFollowEffect* fx = _effect.Get()) fx->Clear();
  _effect = nullptr;
  UGuiForm::OnClose(isShutdown, userData);
}

// A second call returns early. The fields listed are the same ones the copy constructor copies, so
// a new reference belongs in both places.
void RegisterStagePlayForm() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("StagePlayForm")) return;
  r.Register<StagePlayForm>("StagePlayForm")
      .Inherit<UGuiForm>()
      .Field("View", &StagePlayForm::View)
      .Field("Cursor", &StagePlayForm::Cursor)
      .Field("Check", &StagePlayForm::Check)
      .Field("Btn_Close", &StagePlayForm::Btn_Close)
      .Field("Btn_Start", &StagePlayForm::Btn_Start)
      .Field("Btn_Dance", &StagePlayForm::Btn_Dance)
      .Field("FloatText", &StagePlayForm::FloatText)
      .Field("FloatLight", &StagePlayForm::FloatLight)
      .Field("Num", &StagePlayForm::Num)
      .Field("FloatAni", &StagePlayForm::FloatAni)
      .Field("BtnAnimator", &StagePlayForm::BtnAnimator)
      .Field("CashStartPos", &StagePlayForm::CashStartPos);
}

}  // namespace game
