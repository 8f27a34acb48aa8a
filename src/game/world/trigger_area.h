#pragma once
// Zones that turn physics trigger messages into calls on their owner (a building, the stage), the
// player's capture net, and the pad that runs an action after the player stands on it.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class GameEventBase;
class Role;
class Player;

class ITriggerAreaOwner {
 public:
  virtual ~ITriggerAreaOwner() = default;
  virtual void TriggerEnter(Role& role, engine::Transform& zone) = 0;
  virtual void TriggerExit(Role& role, engine::Transform& zone) = 0;
  virtual void TriggerStay(Role& role, engine::Transform& zone) = 0;
};

class TriggerArea : public engine::Component {
 public:
  ITriggerAreaOwner* Owner = nullptr;  // set by the owner when it is made
  // The player entered and no character has left since.
  bool InArea = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  Role* RoleOf(engine::Collider& other) const;
};

class CaptureArea : public engine::Component {
 public:
  Player* Owner = nullptr;  // set by the player
  void OnTriggerEnter(engine::Collider& other) override;
};

class OpenUiFormTrigger : public engine::Component {
 public:
  engine::Handle<engine::GameObject> NameText;
  float StayTime = 0.5f;
  engine::Handle<engine::Animator> _biaoshiAni;

  void Init(int nameId, std::function<void()> action);
  // Language switch (event 144): the name is shown again in the new language.
  void OnLanguageChange();
  void ResetState();

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool IsPlayerIn() const { return _isPlayerIn; }

 private:
  bool IsPlayerLayer(engine::Collider& other) const;
  void OnLangugeChange(const void* sender, const GameEventBase& e);
  void ShowName();
  void PlayMarker(const char* state);

  bool _isInit = false;
  bool _isPlayerIn = false;
  float _timer = 0;
  std::function<void()> _action;
  int _nameId = 0;
};

}  // namespace game
