/*
 * Runs the fishing form as a small state machine: Start to Fishing, then to Win or Lost, and back
 * to Start. EnterFishing draws the catch in advance, so tapping decides only whether it is landed,
 * not which one it is. Delays go through After, which keeps their timer ids so that OnClose can
 * cancel them. OnUpdate drives the flashing text, the countdown and the taps, each behind its own
 * flag (_isFlashing, _isStartTime, _isCanClick).
 */
#include "game/activities/fish_play_ui_panel.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/buildings/fishing_farm.h"
#include "game/characters/entity_helper.h"
#include "game/characters/player.h"
#include "game/characters/timed_effect.h"
#include "game/data/activity_readers.h"
#include "game/data/random_draw.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

void Show(engine::Handle<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

template <class Row>
const fw::DataTable<Row>* TableOf() {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  return tables ? tables->GetDataTable<Row>() : nullptr;
}

// The rod effect and the cast-in pose by scene; other scenes have neither.
const char* RodEffectName(int sceneId) {
  if (sceneId == 1) return "Fish_Effect";
  if (sceneId == 2) return "Fish_Effect02";
  return nullptr;
}
const char* CastInAction(int sceneId) {
  if (sceneId == 1) return "FishingIn02";
  if (sceneId == 2) return "FishingIn";
  return nullptr;
}

}  // namespace

// ---- the draw ---------------------------------------------------------------------------------

std::vector<FishPlayUIPanel::FishRandomData> FishPlayUIPanel::Ranges(std::span<const TBFishing* const> rows) {
  // Weights 10, 30 and 60 give [0, 10), [10, 40) and [40, 100). A weight of 0 gives an empty range
  // that no draw can hit.
  std::vector<FishRandomData> ranges;
  float total = 0;
  for (const TBFishing* row : rows) {
    ranges.push_back({row, total, total + row->Weight});
    total += row->Weight;
  }
  return ranges;
}

// With ranges [0, 10), [10, 40) and [40, 100), a draw of 10 takes the second row, since a range
// includes its start but not its end; 100 lies outside them all and gives null.
const TBFishing* FishPlayUIPanel::Pick(const std::vector<FishRandomData>& ranges, int draw) {
  const float at = static_cast<float>(draw);
  for (const FishRandomData& r : ranges)
    if (r.Start <= at && at < r.over) return r.TBFishingData;
  return nullptr;
}

// Without a running engine the form's own generator is used; its fixed seed of 1 makes the draws
// repeatable.
std::mt19937& FishPlayUIPanel::Rng() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().random() : _ownRng;
}

// Null when no building is set or the one set isn't a FishingFarm, so callers test the result.
FishingFarm* FishPlayUIPanel::Pier() const {
  return dynamic_cast<FishingFarm*>(GamePlayManager::Instance().FishBuild.Get());
}

const TBFishing* FishPlayUIPanel::DrawRow() {
  FishingFarm* pier = Pier();
  const auto* table = TableOf<TBFishing>();
  if (!pier || !table) {
    LOG_ERROR("fishing: {}; nothing is cast", pier ? "no Fishing table" : "no fishing pier is worked");
    return nullptr;
  }
  std::vector<const TBFishing*> rows = FishingGroup(*table, pier->BuildingType);
  std::vector<FishRandomData> ranges = Ranges(rows);
  const float total = ranges.empty() ? 0 : ranges.back().over;
  // The total is cut to a whole number for the integer draw. An empty group gives 0, which skips
  // the draw and leaves row null.
  const int whole = static_cast<int>(total);
  const TBFishing* row = whole > 0 ? Pick(ranges, DrawInt(Rng(), 0, whole)) : nullptr;
  if (!row) LOG_ERROR("fishing: the pier of type {} has no row of positive weight; nothing is cast", pier->BuildingType);
  return row;
}

// ---- the form ---------------------------------------------------------------------------------

void FishPlayUIPanel::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (Closebtn) Closebtn->onClick.AddListener([this] { Close(); });
  if (StartBtn) StartBtn->onClick.AddListener([this] { ChangeState(FishState::Fishing); });
  // Taps are read from the pointer in TickTaps, so a press on this button needs no action of its
  // own.
  if (FishClickBtn) FishClickBtn->onClick.AddListener([] {});
  if (engine::GameObject* cam = engine::GameObject::Find("UICamera")) _uiCamera = cam->GetComponent<engine::Camera>();
  _formRect = gameObject().GetComponent<engine::RectTransform>();
  if (ButtonAnimator) {
    _buttonAnimatorRect = ButtonAnimator->GetComponent<engine::RectTransform>();
    _buttonAnimator = ButtonAnimator->GetComponent<engine::Animator>();
  }
}

void FishPlayUIPanel::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _isFlashing = false;
  _isStartTime = false;
  _isCanClick = false;
  _curRow = nullptr;
  Scene* scene = LiveScene();
  // With no live scene the id is 0, which has neither a rod effect nor a cast-in pose.
  _sceneId = scene ? scene->SceneId : 0;
  Show(StateOne, false);
  Show(StateTwo, false);
  Show(LostSign, false);
  Show(Hand, false);
  if (ButtonAnimator) ButtonAnimator->SetActive(false);
  After(kOpenDelay, [this] { ChangeState(FishState::Start); });
}

void FishPlayUIPanel::OnClose(bool isShutdown, const fw::UserData& userData) {
  // Nothing of this try may act once the form is gone: no card over the street, no cast while
  // the chef walks, no early countdown when it opens again.
  CancelTimers();
  _tweener.Kill();
  _isFlashing = _isStartTime = _isCanClick = false;
  if (!isShutdown) {
    FishingFarm* pier = Pier();
    fw::FormService* ui = GameEntry::UI();
    const bool cardOpen = ui && ui->HasUIForm(AssetUtility::GetUIFormAsset(kRewardForm));
    // A full basket's view is ended by the card; without a card, the close ends it.
    if (!pier || !pier->IsFull() || !cardOpen) GamePlayManager::Instance().StartFishPlay(false, nullptr);
  }
  UGuiForm::OnClose(isShutdown, userData);
}

void FishPlayUIPanel::After(float seconds, std::function<void()> action) {
  int id = TimerManager::Instance().AddTimer(0, 1, seconds, std::move(action));
  if (id) _timers.push_back(id);
}

void FishPlayUIPanel::CancelTimers() {
  for (int id : _timers) TimerManager::Instance().CancelTimer(id);
  _timers.clear();
}

void FishPlayUIPanel::ChangeState(FishState state) {
  switch (state) {
    case FishState::Start: return EnterStart();
    case FishState::Fishing: return EnterFishing();
    case FishState::Win: return EnterWin();
    case FishState::Lost: return EnterLost();
  }
}

void FishPlayUIPanel::EnterStart() {
  _fishState = FishState::Start;
  Show(StateOne, true);
  Show(StateTwo, false);
  Show(LostSign, false);
  _isCanClick = false;
  if (FishClickBtn) FishClickBtn->interactable = false;
  Global& profile = Global::Instance();
  const bool firstTime = profile.FishGuide();
  Show(Hand, firstTime);
  // The flag is cleared as soon as the hand is shown, so later Start screens keep the hand hidden.
  if (firstTime) profile.SetFishGuide(false);
}

void FishPlayUIPanel::EnterFishing() {
  if (_fishState == FishState::Fishing) return;  // a second press while the cast runs
  const TBFishing* row = DrawRow();
  if (!row) return;  // logged; the start screen stays
  // Set only once a row is drawn: if it were set before a failed draw, the guard above would
  // ignore each later press.
  _fishState = FishState::Fishing;
  _curRow = row;
  Show(StateOne, false);
  Show(StateTwo, false);
  Show(LostSign, false);
  Show(Hand, false);
  auto* player = LivePlayer();
  if (player) {
    player->PlayAction("Idle");
    player->PlayAction("ThrowRod");
  }
  StartRodEffect();
  _fishTime = row->Time;
  _randomStart = row->FishUpSpeed;
  // Countdown and taps are switched on in this step, so neither runs during the 2 s cast.
  After(kCastDelay, [this] {
    if (const char* castIn = CastInAction(_sceneId))
      if (auto* p = LivePlayer()) p->PlayAction(castIn);
    Show(StateTwo, true);
    Show(Hand, true);
    // A tween left from the last try would pull the bar away from 0.
    _tweener.Kill();
    _sliderValue = 0;
    if (ProgressSlider) ProgressSlider->SetValue(0);
    _timerCd = 0;
    _currentTime = static_cast<float>(_fishTime);
    _color = kWhite;
    if (TimeText) {
      TimeText->text = std::to_string(_fishTime);
      TimeText->color = kWhite;
    }
    _isStartTime = true;
    if (FishClickBtn) FishClickBtn->interactable = true;
    _isCanClick = true;
  });
}

void FishPlayUIPanel::EnterWin() {
  _fishState = FishState::Win;
  _isCanClick = false;
  Show(Hand, false);
  // Stops the countdown, which could otherwise reach 0 during the win delay and turn the win into
  // a loss.
  _isFlashing = _isStartTime = false;
  if (auto* p = LivePlayer()) p->PlayAction("OutRod");
  EndRodEffect();
  // Copied, so the delayed step holds its own row and doesn't depend on _curRow, which OnOpen
  // resets.
  const TBFishing row = *_curRow;
  // The catch lands at once, before the delay; closing the form meanwhile cancels the card but
  // keeps the catch.
  if (FishingFarm* pier = Pier()) pier->EndProduct(row.OutId);
  else LOG_ERROR("fishing: the pier went away; catch {} lands nowhere", row.OutId);
  After(kWinDelay, [this, row] {
    ChangeState(FishState::Start);
    if (fw::FormService* ui = GameEntry::UI())
      ui->OpenUIForm(AssetUtility::GetUIFormAsset(kRewardForm), "Default", row);
  });
}

void FishPlayUIPanel::EnterLost() {
  _fishState = FishState::Lost;
  EndRodEffect();
  Show(StateOne, false);
  Show(StateTwo, false);
  Show(LostSign, true);
  _isCanClick = false;
  Show(Hand, false);
  // With _isStartTime off, TickCountdown can't enter Lost again while the sign is shown.
  _isFlashing = _isStartTime = false;
  if (auto* p = LivePlayer()) p->PlayAction("OutRod");
  After(kLostDelay, [this] {
    Show(LostSign, false);
    ChangeState(FishState::Start);
  });
}

void FishPlayUIPanel::StartRodEffect() {
  const char* name = RodEffectName(_sceneId);
  auto* player = LivePlayer();
  if (!name || !player) return;
  // The callback keeps a handle and tests it, so a rod point destroyed before it runs is left
  // alone.
  engine::Handle<engine::Transform> rod(player->GetFishingRodPoint());
  SimpleEffect* effect = EntityHelper::ShowSimpleEffect(name, kRodEffectSeconds, [rod](engine::GameObject* go) {
    if (!rod) return;
    go->transform().SetParent(rod.Get(), false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalRotation(engine::Quat{});
    go->transform().SetLocalScale({1, 1, 1});
  });
  _simpleEffectFishing = effect;
  if (!effect) return;
  if (engine::Transform* yu = effect->gameObject().transform().Find("yu"))
    if (auto* animator = yu->gameObject().GetComponent<engine::Animator>()) animator->Play("yu");
}

// Also covers the case without an effect, as in scenes that have none: Get() is null and only the
// handle is reset.
void FishPlayUIPanel::EndRodEffect() {
  if (SimpleEffect* effect = _simpleEffectFishing.Get()) effect->Clear();
  _simpleEffectFishing = nullptr;
}

// ---- every frame ------------------------------------------------------------------------------

void FishPlayUIPanel::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  const float dt = static_cast<float>(elapseSeconds);
  TickFlash(dt);
  TickCountdown(dt);
  // Taps come last: if the countdown reaches 0 in this frame, EnterLost has cleared _isCanClick
  // and a press in the same frame no longer counts.
  TickTaps();
}

void FishPlayUIPanel::TickFlash(float dt) {
  if (!_isFlashing) {
    _timerRed = 0;
    return;
  }
  _timerRed += dt;
  if (_timerRed < kFlashSeconds) return;
  _timerRed = 0;
  if (TimeText) TimeText->color = _color;
  // _color is the colour the next step will set; it swaps after each use, so white and red
  // alternate about every 0.3 s.
  _color = _color == kWhite ? kRed : kWhite;
}

void FishPlayUIPanel::TickCountdown(float dt) {
  if (!_isStartTime) return;
  _timerCd += dt;
  if (_timerCd < 1) return;
  // Only 1 is taken off, so the part of a second left over counts toward the next. A row time of
  // 10 shows 9s after the first second, turns flashing on at 3 and is lost at 0.
  _timerCd -= 1;
  _currentTime -= 1;
  if (TimeText) TimeText->text = std::to_string(static_cast<int>(std::lround(_currentTime))) + "s";
  if (_currentTime <= 0) {
    ChangeState(FishState::Lost);
  } else if (_currentTime <= 3 && !_isFlashing) {
    _isFlashing = true;
    _timerRed = kFlashSeconds;  // the first change comes at once
  }
}

void FishPlayUIPanel::TickTaps() {
  if (!_isCanClick || !engine::Engine::HasCurrent()) return;
  engine::Input& input = engine::Input::Current();
  if (input.GetMouseButtonDown(0)) Tap(input.mousePosition());
}

void FishPlayUIPanel::Tap(engine::Vec2 screen) {
  if (!_isCanClick) return;
  if (ButtonAnimator) {
    engine::Vec2 local;
    // If the point can't be mapped into the form, the tap effect plays where it was last and the
    // tap still counts.
    if (_formRect && _buttonAnimatorRect &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_formRect, screen, _uiCamera.Get(), local))
      _buttonAnimatorRect->SetAnchoredPosition(local);
    ButtonAnimator->SetActive(true);
    if (_buttonAnimator) _buttonAnimator->Play("Button_Effect");
  }
  // Each tap adds the row's FishUpSpeed: at 8 a tap, 12 taps make 96 and the 13th makes 104, which
  // wins.
  _sliderValue += _randomStart;
  LOG_INFO("Slider:{}", _sliderValue);
  _tweener.Kill();
  if (ProgressSlider) _tweener = kit::Value(*ProgressSlider, _sliderValue, AddTimer).SetEase(kit::Ease::Linear);
  // Tests the summed value, not the bar, which follows it by a tween; so the win may come before
  // the bar looks full.
  if (_sliderValue >= 100) ChangeState(FishState::Win);
  Show(Hand, false);
}

}  // namespace game
