#pragma once
// The scene screens: the welcome reward of a newly reached scene ("NewSceneUI"), the transition
// into another scene through the gate ("SceneSwitchUI") and the earnings pop-up at the end of a
// buff ("GainRevenueUI"). Rewards are announced to the main HUD, which flies and pays them.
#include <optional>

#include "engine/ui/graphic.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "game/progress/cost_type.h"
#include "game/progress/gain_revenue_data.h"

namespace game {

class Game;

class NewSceneForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "NewSceneUI";
  engine::Handle<GMButton> btn_reward;
  engine::Handle<engine::Text> money;
  engine::Handle<engine::Image> Icon;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnRewardClick();
  int Reward() const { return data; }

 private:
  int data = 0;
};

class SceneSwitchForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "SceneSwitchUI";
  static constexpr float kAfterClip = 0.5f;
  engine::Handle<GMButton> Skip;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  float AutoClose() const { return autoClose; }
  int TargetScene() const { return sceneId; }
  void UseGame(Game* game) { _game = game; }

 private:
  Game* _game = nullptr;
  float autoClose = 5;
  float _interval = 0;
  int sceneId = 2;
};

class GainRevenueUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "GainRevenueUI";
  engine::Handle<engine::Text> DecText;
  engine::Handle<engine::Text> GoldText;
  engine::Handle<GMButton> CloseBtn;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnCollect();

 private:
  std::optional<GainRevenueData> _gainRevenueData;
};

void RegisterSceneScreens();

}  // namespace game
