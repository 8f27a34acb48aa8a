// The timed pieces of the main HUD: the detective window, the investigation countdown, the
// grasshopper warning, the fireworks-buff countdown and the day-and-night clock.
#include <charconv>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "framework/ui/form_service.h"
#include "game/data/random_draw.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/time_utils.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/ui/main_form.h"
#include "game/ui/main_form_links.h"
#include "game/world/day_and_night_controller.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {

// The two whole-number constants are ids of texts fetched through LanguageTool::GetLang.
constexpr int kTipAdFail = 65;
constexpr int kWarningText = 92;
// The local x the warning banner slides to when it leaves.
constexpr float kBannerOutX = 700;

template <class C>
void Show(const engine::Handle<C>& c, bool on) {
  engine::GameObject* go = nullptr;
  // A handle to a game object is used as it is, while a component has to be asked for its object;
  // if constexpr keeps the branch that does not fit the type from being compiled.
  if constexpr (std::is_same_v<C, engine::GameObject>) go = c.Get();
  else go = c ? &c->gameObject() : nullptr;
  if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
bool Shown(const engine::Handle<C>& c) {
  // Reads the object's own flag, so a widget counts as shown even when a parent is switched off.
  // An empty handle counts as hidden.
  if constexpr (std::is_same_v<C, engine::GameObject>) return c && c->activeSelf();
  else return c && c->gameObject().activeSelf();
}
void SetText(const engine::Handle<engine::Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}
std::string Format(std::string pattern, int value) {
  // Only the first "{0}" is replaced, and a pattern without one comes back unchanged.
  size_t at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}
bool ParseInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The parse must reach the end of the text, so "30s" and an empty text both fail. With "30s" out
  // already holds 30, so callers may read it only after true.
  return ec == std::errc() && end == text.data() + text.size();
}
// Const 12 "min|max" (min at least 1); the shipped range when it is missing or broken.
std::pair<int, int> InvestigationRange() {
  std::string text = Game::GetConstValue(12);
  size_t bar = text.find('|');
  int lo = 0, hi = 0;
  // For "30|60" the bar is at 2, so the parts "30" and "60" give {30, 60}. "0|60" is refused,
  // since a countdown needs at least one second.
  if (bar != std::string::npos && ParseInt(std::string_view(text).substr(0, bar), lo) &&
      ParseInt(std::string_view(text).substr(bar + 1), hi) && lo >= 1)
    return {lo, hi};
  LOG_ERROR("Const 12 (investigation seconds) is \"{}\", not min|max; {}|{} is used", text,
            MainForm::kDefaultInvestigationMin, MainForm::kDefaultInvestigationMax);
  return {MainForm::kDefaultInvestigationMin, MainForm::kDefaultInvestigationMax};
}
// A free function beside MainForm::OpenForm, because the investigation countdown may finish after
// the form is gone and still has to open the result.
void OpenFormNamed(const char* name, const char* group) {
  if (fw::FormService* ui = GameEntry::UI()) ui->OpenUIForm(AssetUtility::GetUIFormAsset(name), group);
  else LOG_ERROR("main HUD: no form service to open \"{}\"", name);
}
bool InInvestigationGuide() { return Global::Instance().InvestigationGuideStep() > 0; }

}  // namespace

// ---- detective ------------------------------------------------------------------------------

void MainForm::OnStealSucced(const void*, const GameEventBase&) {
  // Outside the investigation guide a successful steal offers the detective button for a limited
  // time, and another steal starts that time afresh. Within the guide there is no window: the hire
  // dialog opens directly.
  if (!InInvestigationGuide()) {
    Show(Detective, true);
    _detectiveTimer = 0;
    _isActiveTimer = true;
    return;
  }
  GamePlayManager& plays = GamePlayManager::Instance();
  // The fishing panel is closed before the dialog opens, so that the two do not stand on top of
  // each other.
  if (plays.FishBuild && plays.IsPlaying()) {
    if (fw::FormService* ui = GameEntry::UI())
      if (fw::UIForm* fishing = ui->GetUIForm(AssetUtility::GetUIFormAsset("FishPlayUIPanel"))) ui->CloseUIForm(fishing);
  }
  OpenForm("HireReconnoiterUI", UIGroupNames::DialogGroup);
}

void MainForm::DetectiveStep(float dt) {
  if (!_isActiveTimer) return;
  _detectiveTimer += dt;
  // The window closes on the first frame past 120 seconds. An offer that was not taken then ends
  // the investigation state as well, not just the button.
  if (_detectiveTimer <= kDetectiveWindow) return;
  Show(Detective, false);
  _detectiveTimer = 0;
  _isActiveTimer = false;
  GamePlayManager::Instance().InvestState = InvestagationState::IS_END;
}

void MainForm::OnDetectiveClick() {
  // The window is stopped before the video is requested; otherwise DetectiveStep could let the
  // offer run out and set IS_END while the video is still playing.
  _detectiveTimer = 0;
  _isActiveTimer = false;
  engine::Handle<MainForm> self(this);
  int sceneId = _game ? _game->SceneId() : Global::Instance().CurrentSceneId();
  // The answer may come after the form has gone, so widgets are touched only through the handle
  // while the play state is set in any case. A result other than the two named strings changes
  // nothing.
  RequestRewardedVideo(std::to_string(sceneId), ADType::ClickInvestigation, [self](const std::string& result) {
    MainForm* form = self.Get();
    GamePlayManager& plays = GamePlayManager::Instance();
    if (result == "AdSuccess") {
      // The HUD content stays hidden for the detective's entrance; OnStartInvestigation shows it
      // again.
      if (form) Show(form->Content, false);
      plays.InvestState = InvestagationState::IS_ANIM_PLAY;
      EventExtension::Fire(GameEntry::Event(), CustomEventType::DetectiveComing, form);
    } else if (result == "AdFail") {
      UIFunc::ShowTip(LanguageTool::GetLang(kTipAdFail));
      plays.InvestState = InvestagationState::IS_END;
      if (form) Show(form->Content, true);
    }
  });
}

// ---- investigation --------------------------------------------------------------------------

void MainForm::OnStartInvestigation(const void*, const GameEventBase&) {
  Show(Content, true);
  Show(Detective, false);
  Show(Investigation, true);
  GamePlayManager::Instance().InvestState = InvestagationState::IS_INVEST_ING;
  auto [lo, hi] = InvestigationRange();
  // Without a running engine there is no random source, and the lower bound is taken.
  int seconds = engine::Engine::HasCurrent() ? DrawInt(engine::Engine::Current().random(), lo, hi) : lo;
  // Must be set before the timer starts, because each tick counts this value down.
  Global::Instance().InvestgationLeftTime = seconds;
  if (InInvestigationGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_INVESTAGTION_4);
  // A second start must not leave two countdowns on one counter.
  if (_investigationTimer > 0) TimerManager::Instance().CancelTimer(_investigationTimer);
  engine::Handle<MainForm> self(this);
  // One tick a second, as many ticks as seconds drawn: with 30 the first tick leaves 29 and the
  // thirtieth leaves 0, which opens the result. The count lives in Global, so it goes on without
  // the form, and only the label needs the handle.
  _investigationTimer = TimerManager::Instance().AddTimer(1, seconds, 0, [self] {
    Global& profile = Global::Instance();
    int left = --profile.InvestgationLeftTime;
    if (left > 0) {
      if (MainForm* form = self.Get()) SetText(form->LeftTime, TimeUtils::FormatTime(static_cast<float>(left)));
    } else if (left == 0) {
      if (InInvestigationGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_INVESTAGTION_5);
      OpenFormNamed("ReconnoiterResultUI", UIGroupNames::TipGroup);
    }
  });
}

void MainForm::OnEndInvestigation(const void*, const GameEventBase& e) {
  Show(Investigation, false);
  // The reward takes the same path as other announced cash: it flies to the counter and is paid
  // after the effect's delay.
  GotMoney(e.GetStructParam<int>(0), CostType::CT_INVESTIGATION);
  if (_investigationTimer > 0) TimerManager::Instance().CancelTimer(_investigationTimer);
  // The id is what OnLoadedResource tests to decide whether the investigation button stays, so it
  // has to be cleared here.
  _investigationTimer = -1;
}

// ---- scene loaded ---------------------------------------------------------------------------

void MainForm::OnLoadedResource(const void*, const GameEventBase&) {
  // Read before ResetTransient, which hides the button and would make this always false.
  bool offered = Shown(Detective);
  ResetTransient();
  // An investigation under way runs on across streets (until its result is collected): its button stays.
  if (_investigationTimer > 0) Show(Investigation, true);
  // An offer still open when the scene changes lapses, in the same way as one that runs out in
  // DetectiveStep.
  if (offered) {
    _detectiveTimer = 0;
    _isActiveTimer = false;
    GamePlayManager::Instance().InvestState = InvestagationState::IS_END;
  }
  if (Shown(WarmingObj)) Show(WarmingObj, false);
  // The old scene's warning must not keep counting on the new scene's HUD.
  CancelWarning();
}

// ---- grasshopper warning --------------------------------------------------------------------

void MainForm::CancelWarning() {
  TimerManager& timers = TimerManager::Instance();
  if (_warningTimer > 0) timers.CancelTimer(_warningTimer);
  if (_warningCountdownTimer > 0) timers.CancelTimer(_warningCountdownTimer);
  _warningTimer = _warningCountdownTimer = -1;
  if (_bannerTween.IsPlaying()) _bannerTween.Kill(false);
  _bannerTween = {};
  // The raised number makes earlier callbacks stale: each one compares the number it captured with
  // this one and returns if they differ, even if its timer or tween still gets to run.
  ++_warningGeneration;
}

// Shows the warning in two stages: a banner with the seconds, then a small sign with the rest. For
// 30 seconds the banner starts at 30, its five ticks show 29 down to 25, it slides out, and
// EndWarningBanner goes on from 25.
void MainForm::OnGrasshopperWarming(const void*, const GameEventBase& e) {
  if (!WarmingObj || !WarmingText2) {
    LOG_ERROR("main HUD: the grasshopper warning has no banner");
    return;
  }
  // An earlier warning is stopped first, and the generation is read only after this call, so the
  // new callbacks carry the raised number.
  CancelWarning();
  int s = e.GetStructParam<int>(0);
  engine::Transform* sign = WarmingObj->transform().Find("sign");
  engine::Transform* banner = WarmingText2->transform().parent();
  if (sign) sign->gameObject().SetActive(false);
  if (banner) banner->SetLocalScale({0.4f, 0.4f, 0.4f});
  Show(WarmingObj, true);
  if (banner) {
    engine::Vec3 p = banner->localPosition();
    // The last warning left the banner at its exit position, so x goes back to 0 while the
    // template's y and z are kept.
    banner->SetLocalPosition({0, p.y, p.z});
    banner->gameObject().SetActive(true);
    // Grows the banner from the 0.4 set above to full size in half a second; OutBack overshoots a
    // little before it settles.
    kit::Scale(*banner, 1.0f, 0.5f).SetEase(kit::Ease::OutBack).SetTarget(banner);
  }
  std::string pattern = LanguageTool::GetLang(kWarningText);
  WarmingText2->text = Format(pattern, s);
  // The tick count sits behind a shared pointer, so all copies of the callback work on one number.
  auto i = std::make_shared<int>(0);
  engine::Handle<MainForm> self(this);
  engine::Handle<engine::Transform> bannerHandle(banner);
  int generation = _warningGeneration;
  _warningTimer = TimerManager::Instance().AddTimer(1, kBannerSeconds, 1, [self, i, s, pattern, bannerHandle, generation] {
    MainForm* form = self.Get();
    if (!form || form->_warningGeneration != generation) return;
    *i += 1;
    SetText(form->WarmingText2, Format(pattern, s - *i));
    if (*i < kBannerSeconds) return;
    form->_warningTimer = -1;
    // Without a banner there is nothing to slide, so the sign's countdown starts straight away.
    if (!bannerHandle) return form->EndWarningBanner(generation, s - kBannerSeconds);
    // The tween is kept in a member so that CancelWarning can kill it halfway.
    form->_bannerTween = kit::LocalMoveX(*bannerHandle, kBannerOutX, 0.4f).SetTarget(bannerHandle.Get());
    form->_bannerTween.OnComplete([self, generation, s] {
      if (MainForm* f = self.Get()) f->EndWarningBanner(generation, s - kBannerSeconds);
    });
  });
}

// The second stage: t is the number of seconds still left after the banner. A stale generation
// means that a newer warning or a scene change has taken over, and nothing is touched.
void MainForm::EndWarningBanner(int generation, int t) {
  if (generation != _warningGeneration || !WarmingObj) return;
  if (WarmingText2)
    if (engine::Transform* banner = WarmingText2->transform().parent()) banner->gameObject().SetActive(false);
  engine::Handle<engine::Transform> sign(WarmingObj->transform().Find("sign"));
  SetText(WarmingText, TimeUtils::FormatTime(static_cast<float>(t)));
  if (t <= 0) {
    // Nothing left to count: the wave is due.
    if (sign) sign->gameObject().SetActive(false);
    return;
  }
  if (sign) sign->gameObject().SetActive(true);
  auto j = std::make_shared<int>(0);
  engine::Handle<MainForm> self(this);
  // Runs t ticks of one second. With 25 left the sign shows 24 after the first and 0 after the
  // last, when it is hidden and the timer id is cleared.
  _warningCountdownTimer = TimerManager::Instance().AddTimer(1, t, 0, [self, j, t, sign, generation] {
    MainForm* form = self.Get();
    if (!form || form->_warningGeneration != generation) return;
    *j += 1;
    SetText(form->WarmingText, TimeUtils::FormatTime(static_cast<float>(t - *j)));
    if (t - *j <= 0) {
      if (sign) sign->gameObject().SetActive(false);
      form->_warningCountdownTimer = -1;
    }
  });
}

// ---- fireworks buff -------------------------------------------------------------------------

void MainForm::RefreshBuffText() {
  std::optional<float> left = FireworksTimeLeft();
  // No value from FireworksTimeLeft is shown as zero time.
  SetText(BuffCDText, TimeUtils::FormatTime(left.value_or(0)));
}

void MainForm::OnFireWork(const void*, const GameEventBase& e) {
  bool active = e.GetStructParam<bool>(0);
  Show(Firework, active);
  if (active) {
    _isStartTimer = true;
    // The partial second is cleared and the text written at once, so the next refresh comes a full
    // second later.
    _timer = 0;
    Show(FireworkBuff, true);
    RefreshBuffText();
  } else {
    Show(FireworkBuff, false);
    _isStartTimer = false;
  }
}

void MainForm::FireworksStep(float dt) {
  if (!_isStartTimer) return;
  _timer += dt;
  if (_timer < 1) return;
  // Subtracts one second instead of setting zero, so the remainder carries over: 0.98 plus a frame
  // of 0.04 makes 1.02 and leaves 0.02. Otherwise each refresh would slip by part of a frame.
  _timer -= 1;
  RefreshBuffText();
}

// ---- day and night clock --------------------------------------------------------------------

void MainForm::RefreshDayNight() {
  DayAndNightController& clock = DayAndNightController::Instance();
  bool day = clock.IsDay;
  if (DayNightIcon)
    LoadImageTool::LoadImage(DayNightIcon.Get(), day ? "UIMain/pelm_dayicon" : "UIMain/pelm_nighticon", true);
  if (DayNightClock) {
    // The colours were stored by OnInit under the same day flag.
    DayNightClock->color = _dayAndNightColor[day];
    DayNightClock->text = clock.GetStringTime();
  }
}

void MainForm::OnDayAndNightIsInit(const void*, const GameEventBase&) {
  Show(DayNight, true);
  RefreshDayNight();
  // One clock for the run: every scene entry with day and night announces itself again.
  if (_clockTimer > 0) TimerManager::Instance().CancelTimer(_clockTimer);
  engine::Handle<MainForm> self(this);
  // Five times a second only the text is renewed. Icon and colour change in RefreshDayNight, which
  // runs here once and again at each switch.
  _clockTimer = TimerManager::Instance().AddTimer(0.2, 0, 0, [self] {
    if (MainForm* form = self.Get()) SetText(form->DayNightClock, DayAndNightController::Instance().GetStringTime());
  });
}

void MainForm::OnDayAndNightSwitch(const void*, const GameEventBase&) { RefreshDayNight(); }

}  // namespace game
