#pragma once
// The settings form: music and effects volumes, the vibration switch and the way to the language
// form.
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

class SettingForm : public UGuiForm {
 public:
  static constexpr float kShakeOn = 0.7f;
  static constexpr float kShakeOff = 0.05f;

  engine::Handle<GMButton> closeBtn;
  engine::Handle<engine::Slider> musicSlider;
  engine::Handle<engine::Slider> soundSlider;
  engine::Handle<engine::Image> muteImageOne;
  engine::Handle<engine::Image> muteImageTwo;
  engine::Handle<GMButton> ShakeBtn;
  engine::Handle<engine::Slider> ShakeSlider;
  engine::Handle<GMButton> LangugeChangeBtn;
  engine::Handle<engine::Image> LangugeIcon;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;

  void MusicValueChanged(float v);
  void SoundValueChanged(float v);
  void IsMuteOrNot();
  void OnClickSharkBtn();
  void RefreshLangugeIcon();
};

// The atlas path of a language's icon.
std::string LanguageIconPath(int language);

}  // namespace game
