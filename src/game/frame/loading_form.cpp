/*
 * Runs the loading panel's bar and its language-dependent art. OnEnable resets the slider and
 * starts the slow fill, and Start subscribes to the loaded and language events. The loaded event
 * swaps the slow tween for a short one whose completion calls Finish, which hides the panel and
 * fires ShowGuild. The one tween member is shared by both fills.
 */
#include "game/frame/loading_form.h"

#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/frame/custom_event_type.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/language_tool.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
void Show(engine::Handle<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void SendGameStep(int step) {
  if (IAdvertBridge* ad = GameServices::Current().advert) ad->SendGameStep(step);
}
}  // namespace

void EnterGameLoading::StartBar(float to, float seconds) {
  // The old tween is killed even without a slider, so two fills never write the slider together
  // and IsPlaying then tells that nothing runs.
  _bar.Kill();
  if (!ProgressSlider) return;
  _bar = kit::Value(*ProgressSlider, to, seconds).SetEase(kit::Ease::Linear);
}

void EnterGameLoading::OnEnable() {
  if (ProgressSlider) ProgressSlider->SetValue(0);
  StartBar(1, kFillSeconds);
}

void EnterGameLoading::Start() {
  _isFirst = true;
  SendGameStep(kStepShown);
  // Subscribed at once: a first scene that loads quickly must still end the panel.
  RegisterEvent();
}

void EnterGameLoading::RegisterEvent() {
  fw::EventComponent* events = GameEntry::Event();
  EventExtension::Subscribe(events, CustomEventType::LoadedResource, this, &EnterGameLoading::GetLoadedResourseCallBack);
  EventExtension::Subscribe(events, CustomEventType::LangugeChange, this, &EnterGameLoading::ChangeLanguge);
  _registered = true;
  RefreshLangugeForm();
}

void EnterGameLoading::OnDestroy() {
  _bar.Kill();
  // Without Start there is no subscription to take back, so only the tween needs ending.
  if (!_registered) return;
  fw::EventComponent* events = GameEntry::Event();
  EventExtension::Unsubscribe(events, CustomEventType::LoadedResource, this, &EnterGameLoading::GetLoadedResourseCallBack);
  EventExtension::Unsubscribe(events, CustomEventType::LangugeChange, this, &EnterGameLoading::ChangeLanguge);
}

void EnterGameLoading::ShowLanguage(bool chinese) {
  Show(LogoChinese, chinese);
  Show(LoadingChinese, chinese);
  Show(LogoEnglish, !chinese);
  Show(LoadingEnglish, !chinese);
}

void EnterGameLoading::RefreshLangugeForm() {
  int language = LanguageTool::CurrentLanguage();
  fw::SettingComponent* setting = GameEntry::Setting();
  engine::SettingsStore* store = setting ? setting->Store() : nullptr;
  // A stored language wins over the current one here, whereas ChangeLanguge asks LanguageTool
  // alone and leaves ShiLing and JianKang as they are.
  if (store && store->HasKey(LanguageTool::kLanguageKey)) language = store->GetInt(LanguageTool::kLanguageKey, 0);
  bool chinese = language == kLanguageChinese;
  ShowLanguage(chinese);
  Show(ShiLing, chinese);
  Show(JianKang, chinese);
}

void EnterGameLoading::ChangeLanguge(const void*, const GameEventBase&) { ShowLanguage(LanguageTool::IsChinese()); }

void EnterGameLoading::GetLoadedResourseCallBack(const void*, const GameEventBase&) {
  StartBar(1, kFinishSeconds);
  if (!_bar.IsPlaying()) {
    // No bar to fill (a panel without its slider): the load is over all the same.
    if (!ProgressSlider) Finish();
    return;
  }
  // The callback holds a handle instead of a bare this, so a panel destroyed before the tween ends
  // is skipped.
  engine::Handle<EnterGameLoading> self(this);
  _bar.OnComplete([self] {
    if (self) self->Finish();
  });
}

void EnterGameLoading::Finish() {
  // The flag is cleared below, so a later load on the same panel does not send this step again.
  if (_isFirst) SendGameStep(kStepLoaded);
  _isFirst = false;
  gameObject().SetActive(false);
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::ShowGuild, this);
  Show(ShiLing, false);
  Show(JianKang, false);
}

}  // namespace game
