/*
 * Turns the stick's state into player movement once per frame while the game is not paused.
 * OnUpdate calls CheckMove, which first makes sure the cached player is still the scene's current
 * one, then gathers the input and lets the static Decide choose between moving, stopping and
 * leaving the player alone. The cached player is also renewed on opening and when LoadedResource
 * fires.
 */
#include "game/ui/joystick_form.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/frame/transform_utility.h"
#include "kit/joystick/joystick.h"

namespace game {

namespace {
// Null when no lookup function is set or when the lookup itself finds no player.
Player* ScenePlayer() {
  auto& find = CharacterWorld::Current().currentPlayer;
  return find ? find() : nullptr;
}
// An unset function counts as false, so a missing hook in CharacterWorld does not block movement.
bool Flag(const std::function<bool()>& f) { return f && f(); }
}  // namespace

void JoystickForm::OnInit(const fw::UserData& userData) {
  fw::UIFormLogic::OnInit(userData);
  _game = CurrentGame();
  engine::Transform* stick = TransformUtility::FindChild(&transform(), "Joystick");
  _joystick = stick ? stick->gameObject().GetComponent<kit::Joystick>() : nullptr;
}

void JoystickForm::OnOpen(const fw::UserData& userData) {
  fw::UIFormLogic::OnOpen(userData);
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LoadedResource, this, &JoystickForm::OnAddPlayer);
  _player = ScenePlayer();
}

void JoystickForm::OnAddPlayer(const void*, const GameEventBase&) { _player = ScenePlayer(); }

void JoystickForm::OnUpdate(double, double) {
  // Retried each frame until a game is found, since none may be running yet at OnInit.
  if (!_game) _game = CurrentGame();
  if (_game && !_game->IsPause) CheckMove();
}

void JoystickForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  fw::UIFormLogic::OnClose(isShutdown, userData);
  // Must name the same event, object and handler as the subscription in OnOpen, and it runs at
  // shutdown too.
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LoadedResource, this, &JoystickForm::OnAddPlayer);
}

bool JoystickForm::CanMove() const {
  const CharacterWorld& w = CharacterWorld::Current();
  return !Flag(w.cameraAutoFollow) && !Flag(w.specialPlayRunning) && !Flag(w.detectiveAnimPlaying);
}

JoystickDecision JoystickForm::Decide(bool held, engine::Vec2 direction, bool stickShown, bool canMove,
                                      bool atStation) {
  // Compares the squared length, so the limit is a length of about 0.00001: (0.001, 0) gives 1e-6
  // and counts as pushed, (0.000001, 0) gives 1e-12 and does not.
  bool pushed = direction.x * direction.x + direction.y * direction.y >= 1e-10f;
  if (held && pushed && stickShown && canMove) return JoystickDecision::Move;
  // A station holds back only the stop; a valid push still moves the player away from it.
  return atStation ? JoystickDecision::Nothing : JoystickDecision::Stop;
}

void JoystickForm::CheckMove() {
  // The scene (and the player with it) is replaced at a switch; ask again each frame.
  Player* current = ScenePlayer();
  // The old pointer is compared but not dereferenced, as its player may be gone. A change costs
  // one frame without movement, and past this check _player is not null.
  if (!_player || _player != current) {
    _player = current;
    return;
  }
  kit::Joystick* stick = _joystick.Get();
  bool held = engine::Input::Current().anyKey();
  engine::Vec2 dir = stick ? stick->Direction() : engine::Vec2{};
  bool shown = stick && stick->gameObject().activeInHierarchy();
  switch (Decide(held, dir, shown, CanMove(), _player->ChargedManager != nullptr)) {
    case JoystickDecision::Move: _player->Move(dir); break;
    case JoystickDecision::Stop: _player->StopMove(); break;
    case JoystickDecision::Nothing: break;
  }
}

void RegisterJoystickForm() {
  auto& r = engine::ComponentRegistry::Instance();
  // A second call finds the name already registered and leaves it as it is.
  if (!r.Find("JoystickForm")) r.Register<JoystickForm>("JoystickForm");
}

}  // namespace game
