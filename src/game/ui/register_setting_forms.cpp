/*
 * Registers the settings and language forms with the list type EventPastLoopScroll, and connects
 * vibration and language switching to the running game. Installing registers first and then sets
 * the two hooks. Repeating it is harmless, since registration is guarded by a flag and the hooks
 * are simply assigned again.
 */
#include "game/ui/register_setting_forms.h"

#include "engine/registry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/register_frame_ui.h"
#include "game/frame/language_tool.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/global.h"
#include "game/ui/event_past_loop_scroll.h"
#include "game/ui/langue_ui.h"
#include "game/ui/setting_form.h"
#include "kit/register_kit.h"

namespace game {

void RegisterSettingForms() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFrameUiComponents();
  // Needed before EventPastLoopScroll below, which inherits from the kit's ScrollList.
  kit::RegisterKitComponents();
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<SettingForm>("SettingForm")
      .Inherit<UGuiForm>()
      .Field("closeBtn", &SettingForm::closeBtn)
      .Field("musicSlider", &SettingForm::musicSlider)
      .Field("soundSlider", &SettingForm::soundSlider)
      .Field("muteImageOne", &SettingForm::muteImageOne)
      .Field("muteImageTwo", &SettingForm::muteImageTwo)
      .Field("ShakeBtn", &SettingForm::ShakeBtn)
      .Field("ShakeSlider", &SettingForm::ShakeSlider)
      .Field("LangugeChangeBtn", &SettingForm::LangugeChangeBtn)
      .Field("LangugeIcon", &SettingForm::LangugeIcon);
  r.Register<LangueUI>("LangueUI")
      .Inherit<UGuiForm>()
      .Field("Content", &LangueUI::Content)
      .Field("Item", &LangueUI::Item)
      .Field("CloseBtn", &LangueUI::CloseBtn);
  // Adds no fields of its own; what content can set on it comes from the base type.
  r.Register<EventPastLoopScroll>("EventPastLoopScroll").Inherit<kit::ScrollList>();
}

void InstallScreenForms() {
  RegisterSettingForms();
  // Only stores the start-up; Init runs when the game calls the hook, not during installation.
  GameServices::Current().initVibration = [] { VibrateManager::Instance().Init(); };
  // The language form switches through the profile, which announces and stores the choice.
  LanguageTool::setLanguage() = [](int language) { Global::Instance().SetLanguage(language); };
}

}  // namespace game
