/*
 * Shows the stored sound, vibration and language settings and writes changes straight back to
 * their managers. OnInit connects the controls, and OnOpen then fills them from the stored state.
 * Slider changes go to SoundVolumeModule, and IsMuteOrNot redraws the marks afterwards. The form
 * keeps no copy of the settings, so the managers remain the source of what is shown.
 */
#include "game/ui/setting_form.h"

#include "engine/game_object.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_group_names.h"
#include "game/frame/vibrate_manager.h"

namespace game {

// Every language other than Chinese gets the English icon.
std::string LanguageIconPath(int language) {
  return language == kLanguageChinese ? "UIMain/pelm_set_Chinese" : "UIMain/pelm_set_English";
}

namespace {
void ShowMark(engine::Handle<engine::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

// The slider serves as a two-position picture of the switch, at 0.7 for on and 0.05 for off, and
// is set without notifying listeners.
void SetShake(engine::Handle<engine::Slider>& slider) {
  if (slider) slider->SetValueWithoutNotify(VibrateManager::Instance().Vibrate() ? SettingForm::kShakeOn : SettingForm::kShakeOff);
}
}  // namespace

void SettingForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (closeBtn) {
    closeBtn->onClick.RemoveAllListeners();
    closeBtn->onClick.AddListener([this] { Close(); });
  }
  if (musicSlider) {
    musicSlider->onValueChanged.RemoveAllListeners();
    musicSlider->onValueChanged.AddListener([this](float v) { MusicValueChanged(v); });
  }
  if (soundSlider) {
    soundSlider->onValueChanged.RemoveAllListeners();
    soundSlider->onValueChanged.AddListener([this](float v) { SoundValueChanged(v); });
  }
  if (ShakeBtn) ShakeBtn->onClick.AddListener([this] { OnClickSharkBtn(); });
  if (LangugeChangeBtn)
    LangugeChangeBtn->onClick.AddListener([this] {
      // Without a form service no language form opens, but this one still closes.
      if (fw::FormService* ui = GameEntry::UI())
        ui->OpenUIForm(AssetUtility::GetUIFormAsset("LanguePanel"), UIGroupNames::DefaultGroup);
      Close();
    });
}

void SettingForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  SoundData data = SoundVolumeModule::Instance().GetData();
  // Showing the stored values must not store them again.
  if (musicSlider) musicSlider->SetValueWithoutNotify(data.BgmVolume);
  if (soundSlider) soundSlider->SetValueWithoutNotify(data.SoundVolume);
  // The silent slider updates above do not reach the change handlers, so the mute marks have to be
  // refreshed here.
  IsMuteOrNot();
  RefreshLangugeIcon();
}

void SettingForm::MusicValueChanged(float v) {
  SoundVolumeModule& sound = SoundVolumeModule::Instance();
  sound.SetSoundVolume("Bgm", v);
  // The slider's own value is preferred; v is the fallback when the form has no music slider.
  sound.SetMusic(musicSlider ? musicSlider->value() : v);
  IsMuteOrNot();
}

void SettingForm::SoundValueChanged(float v) {
  SoundVolumeModule& sound = SoundVolumeModule::Instance();
  sound.SetSoundVolume("Scene", v);
  sound.SetSound(soundSlider ? soundSlider->value() : v);
  IsMuteOrNot();
}

// A mark appears only at exactly 0, so 0.01 counts as audible, and a missing slider counts as not
// muted. The vibration slider is refreshed here too, which is how OnOpen sets it.
void SettingForm::IsMuteOrNot() {
  ShowMark(muteImageOne, musicSlider && musicSlider->value() == 0);
  ShowMark(muteImageTwo, soundSlider && soundSlider->value() == 0);
  SetShake(ShakeSlider);
}

void SettingForm::OnClickSharkBtn() {
  VibrateManager& vibrate = VibrateManager::Instance();
  vibrate.SetVibrate(!vibrate.Vibrate());
  // Reads the state back from the manager, so the slider shows what it holds after the toggle.
  SetShake(ShakeSlider);
}

void SettingForm::RefreshLangugeIcon() {
  if (LangugeIcon) LoadImageTool::LoadImage(LangugeIcon.Get(), LanguageIconPath(LanguageTool::CurrentLanguage()), true);
}

}  // namespace game
