#pragma once
// The fishing game at a pier: press Start, the chef casts, then taps fill a bar against a
// countdown; a full bar lands the drawn catch in the pier's basket and shows the catch card.
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "engine/object.h"
#include "game/data/activity_rows.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "kit/tween/tween.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace game {

class Player;
class SimpleEffect;
class FishingFarm;

class FishPlayUIPanel : public UGuiForm {
 public:
  static constexpr const char* kFormName = "FishPlayUIPanel";
  static constexpr const char* kRewardForm = "FishRewardUI";

  enum class FishState { Start = 0, Fishing = 1, Win = 2, Lost = 3 };

  // One row of a draw and its half-open range [Start, over) of cumulative weight.
  struct FishRandomData {
    const TBFishing* TBFishingData = nullptr;
    float Start = 0;
    float over = 0;
  };

  static constexpr float kOpenDelay = 2, kCastDelay = 2, kWinDelay = 1, kLostDelay = 3;
  static constexpr float kRodEffectSeconds = 100;
  static constexpr float kFlashSeconds = 0.3f;

  engine::Handle<engine::GameObject> StateOne, StateTwo, LostSign, Hand;
  engine::Handle<GMButton> StartBtn, Closebtn, FishClickBtn;
  engine::Handle<engine::Slider> ProgressSlider;
  engine::Handle<engine::Text> TimeText;
  engine::Handle<engine::GameObject> ButtonAnimator;
  float AddTimer = 0.5f;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void ChangeState(FishState state);
  // One tap on the screen at `screen` (what a pointer press in a frame does while taps count).
  void Tap(engine::Vec2 screen);

  FishState State() const { return _fishState; }
  bool CanClick() const { return _isCanClick; }
  bool IsFlashing() const { return _isFlashing; }
  float SliderValue() const { return _sliderValue; }
  const TBFishing* CurrentRow() const { return _curRow; }
  SimpleEffect* RodEffect() const { return _simpleEffectFishing.Get(); }

  // The ranges of the pier's rows in table order, and the row a whole-number draw falls in.
  static std::vector<FishRandomData> Ranges(std::span<const TBFishing* const> rows);
  static const TBFishing* Pick(const std::vector<FishRandomData>& ranges, int draw);

 private:
  FishingFarm* Pier() const;
  const TBFishing* DrawRow();
  void EnterStart();
  void EnterFishing();
  void EnterWin();
  void EnterLost();
  void StartRodEffect();
  void EndRodEffect();
  void After(float seconds, std::function<void()> action);
  void CancelTimers();
  void TickFlash(float dt);
  void TickCountdown(float dt);
  void TickTaps();
  std::mt19937& Rng();

  engine::Handle<engine::RectTransform> _formRect, _buttonAnimatorRect;
  engine::Handle<engine::Animator> _buttonAnimator;
  engine::Handle<engine::Camera> _uiCamera;
  float _timerRed = 0;
  engine::Color _color{1, 1, 1, 1};
  float _timerCd = 0;
  float _currentTime = 0;
  int _fishTime = 0;
  bool _isFlashing = false, _isStartTime = false, _isCanClick = false;
  float _randomStart = 0;
  float _sliderValue = 0;
  FishState _fishState = FishState::Start;
  const TBFishing* _curRow = nullptr;
  int _sceneId = 0;
  kit::Tween _tweener;
  engine::Handle<SimpleEffect> _simpleEffectFishing;
  std::vector<int> _timers;  // pending delays, cancelled on close
  std::mt19937 _ownRng{1};
};

// The catch card: the caught fish, and for a catch that cooks into a dearer dish, how many times
// that dish's price it is worth.
class FishRewardUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "FishRewardUI";
  static constexpr float kSelfCloseSeconds = 5;
  static constexpr float kFullCheckDelay = 0.3f;
  static constexpr int kSoundSpecial = 22, kSoundPlain = 23, kTipBasketFull = 68;

  engine::Handle<engine::Image> Icon, IconEff, TipIconLeft, TipIconRight;
  engine::Handle<engine::Text> LeftValue, RightValue, MultipleValue;
  engine::Handle<engine::GameObject> Root, Light;
  engine::Handle<GMButton> CloseBtn;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  int TimerId() const { return _timerID; }
  // The multiple shown for a left and right dish price; none when the right one is not positive.
  static std::optional<int> Multiple(int left, int right);

 private:
  void Fill(const TBFishing& row);
  std::optional<TBFishing> _currentRow;
  int _timerID = 0;
};

void RegisterFishForms();

}  // namespace game
