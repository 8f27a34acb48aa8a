#pragma once
// The on-screen stick form ("JoystickUI", group "Low"): every frame it moves the player one step
// in the stick's direction, or lets the player stand.
#include "engine/object.h"
#include "framework/ui/ui_form_logic.h"
#include "game/frame/game_event_base.h"

namespace kit {
class Joystick;
}

namespace game {

class Game;
class Player;

enum class JoystickDecision { Move, Stop, Nothing };

class JoystickForm : public fw::UIFormLogic {
 public:
  static constexpr const char* kFormName = "JoystickUI";

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void OnAddPlayer(const void* sender, const GameEventBase& e);
  bool CanMove() const;
  void CheckMove();

  // The frame's choice: move when a touch or key is held, the direction is not zero, the stick is
  // shown and moving is allowed; else stop unless the player works a station.
  static JoystickDecision Decide(bool held, engine::Vec2 direction, bool stickShown, bool canMove, bool atStation);

  kit::Joystick* GetJoystick() const { return _joystick.Get(); }
  // The running game is taken from the main procedure; a host without one (tests) hands it in.
  void UseGame(Game* game) { _game = game; }

 private:
  engine::Handle<kit::Joystick> _joystick;
  Game* _game = nullptr;
  Player* _player = nullptr;
};

void RegisterJoystickForm();

}  // namespace game
