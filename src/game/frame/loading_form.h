#pragma once
// The boot scene's loading panel: a bar that fills over 15 s while a scene loads and over 1 s to
// full once the scene reports it has loaded; then the panel hides and the tutorial overlay starts.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/slider.h"
#include "kit/tween/tween.h"

namespace game {

class GameEventBase;

class EnterGameLoading : public engine::Component {
 public:
  static constexpr float kFillSeconds = 15;
  static constexpr float kFinishSeconds = 1;
  static constexpr int kStepShown = 10006;
  static constexpr int kStepLoaded = 10007;

  engine::Handle<engine::Slider> ProgressSlider;
  engine::Handle<engine::GameObject> ShiLing;
  engine::Handle<engine::GameObject> JianKang;
  engine::Handle<engine::GameObject> LogoChinese;
  engine::Handle<engine::GameObject> LogoEnglish;
  engine::Handle<engine::GameObject> LoadingChinese;
  engine::Handle<engine::GameObject> LoadingEnglish;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void GetLoadedResourseCallBack(const void* sender, const GameEventBase& e);
  // Hides the panel and hands over to the tutorial, once the bar is full or at once without one.
  void Finish();
  void ChangeLanguge(const void* sender, const GameEventBase& e);
  void RefreshLangugeForm();
  bool isFirst() const { return _isFirst; }

 private:
  void RegisterEvent();
  void ShowLanguage(bool chinese);
  void StartBar(float to, float seconds);

  bool _isFirst = true;
  bool _registered = false;
  kit::Tween _bar;
};

}  // namespace game
