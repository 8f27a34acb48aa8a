#pragma once
// The stage's timing game ("StagePlayUI"): a cursor sweeps a bar, the player presses the dance
// button as it crosses the window; the verdict sets the player's dance move, and every perfect
// press earns 100 cash through the main form. Closing it ends the dance.
#include <string>

#include "engine/object.h"
#include "game/frame/ugui_form.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class AutoFollowEffect;
class GMButton;
struct TBDance;

enum class StagePlayStatus { SP_NONE = 0, SP_START = 1, SP_COMPELETED = 2, SP_END = 3 };
enum class ClickStatus { perfect = 0, good = 1, fault = 2 };

const char* ClickStatusName(ClickStatus s);
// The verdict for cursor c on trigger point t; the window halves are whole per cents.
ClickStatus CheckClickStatus(float c, float t, float perfectWidth, float goodWidth);

class StagePlayForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "StagePlayUI";
  static constexpr int kPerfectCash = 100;
  static constexpr int kPressSound = 9;

  StagePlayForm() = default;
  StagePlayForm(const StagePlayForm& other);

  engine::Handle<engine::RectTransform> View, Cursor, Check;
  engine::Handle<GMButton> Btn_Close, Btn_Start, Btn_Dance;
  engine::Handle<engine::Image> FloatText, FloatLight, Num;
  engine::Handle<engine::Animator> FloatAni, BtnAnimator;
  engine::Handle<engine::Transform> CashStartPos;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void ResetStatus(StagePlayStatus status);
  void OnStart();
  void OnDancePress();
  void OnDanceRelease();
  void OnCloseClick();
  void Tick(float dt);

  StagePlayStatus Status() const { return _status; }
  bool Started() const { return _start; }
  float CursorValue() const { return _cursorValue; }
  float PerfectWidth() const { return perfectWidth; }
  float GoodWidth() const { return goodWidth; }
  const TBDance* Row() const { return _row; }
  int EffectsMade() const { return _effectsMade; }
  bool HasEffect() const { return _effect.Get() != nullptr; }
  // Tests place the cursor.
  void SetCursor(float value) { _cursorValue = value; PlaceCursor(); }

 private:
  void PlaceCursor();
  void CancelTimers();
  void ShowContent(bool show);

  bool _start = false;
  StagePlayStatus _status = StagePlayStatus::SP_NONE;
  float _cursorValue = 0;
  float _width = 0;
  float perfectWidth = 0, goodWidth = 0;
  const TBDance* _row = nullptr;
  engine::Handle<AutoFollowEffect> _effect;
  int _effectsMade = 0;
  int _countdownTimer = 0, _startTimer = 0, _nextTimer = 0;
};

void RegisterStagePlayForm();

}  // namespace game
