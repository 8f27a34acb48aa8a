/*
 * Passes physics trigger messages on to an owner, to WorldLinks or to a stored action. A zone
 * looks up the role behind the collider and forwards it with its own transform: enter for the
 * player alone, stay and exit for whichever role is found. The capture net hands uncaught thieves
 * on the NPC layer to the links. The pad sums physics steps while the player stands on it and runs
 * its action once per entry, and it reacts to enter and stay only after Start has run.
 */
#include "game/world/trigger_area.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "framework/event/event_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_event_base.h"
#include "game/frame/layer_tools.h"
#include "game/world/world_links.h"

namespace game {

// A missing owner also gives null, so the callers can use Owner without a second check once they
// hold a role.
Role* TriggerArea::RoleOf(engine::Collider& other) const {
  if (!Owner || other.IsDestroyed()) return nullptr;
  return WorldLinks::Current().roleOf(other.gameObject());
}

void TriggerArea::OnTriggerEnter(engine::Collider& other) {
  Role* role = RoleOf(other);
  if (!role || !WorldLinks::Current().isPlayer(*role)) return;
  InArea = true;
  Owner->TriggerEnter(*role, transform());
}

void TriggerArea::OnTriggerStay(engine::Collider& other) {
  if (Role* role = RoleOf(other)) Owner->TriggerStay(*role, transform());
}

void TriggerArea::OnTriggerExit(engine::Collider& other) {
  Role* role = RoleOf(other);
  if (!role) return;
  InArea = false;
  Owner->TriggerExit(*role, transform());
}

void CaptureArea::OnTriggerEnter(engine::Collider& other) {
  if (!Owner || other.IsDestroyed() || other.gameObject().layer() != LayerTools::NPC()) return;
  auto& links = WorldLinks::Current();
  Role* role = links.roleOf(other.gameObject());
  if (!role || !links.isUncaughtThief(*role)) return;
  links.catchThief(*Owner, *role);
}

void OpenUiFormTrigger::Init(int nameId, std::function<void()> action) {
  _nameId = nameId;
  _action = std::move(action);
  ShowName();
}

void OpenUiFormTrigger::ShowName() {
  if (engine::GameObject* text = NameText.Get())
    WorldLinks::Current().setText(*text, WorldLinks::Current().getLang(_nameId));
}

void OpenUiFormTrigger::OnLanguageChange() { ShowName(); }

void OpenUiFormTrigger::ResetState() {
  _isPlayerIn = false;
  _timer = 0;
}

void OpenUiFormTrigger::PlayMarker(const char* state) {
  if (engine::Animator* a = _biaoshiAni.Get()) a->Play(state, -1, 0.0f);
}

void OpenUiFormTrigger::Start() {
  _isInit = true;
  _isPlayerIn = false;
  if (fw::EventComponent* events = GameEntry::Event())
    EventExtension::Subscribe(events, CustomEventType::LangugeChange, this, &OpenUiFormTrigger::OnLangugeChange);
  PlayMarker("biaoshi_Small");
}

void OpenUiFormTrigger::OnDestroy() {
  // Without Start there is no subscription to take back.
  if (!_isInit) return;
  if (fw::EventComponent* events = GameEntry::Event())
    EventExtension::Unsubscribe(events, CustomEventType::LangugeChange, this, &OpenUiFormTrigger::OnLangugeChange);
}

void OpenUiFormTrigger::OnLangugeChange(const void*, const GameEventBase&) { ShowName(); }

bool OpenUiFormTrigger::IsPlayerLayer(engine::Collider& other) const {
  return !other.IsDestroyed() && other.gameObject().layer() == LayerTools::Player();
}

void OpenUiFormTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit || !IsPlayerLayer(other)) return;
  _isPlayerIn = true;
  PlayMarker("biaoshi_Grow");
}

void OpenUiFormTrigger::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !_isPlayerIn || !IsPlayerLayer(other)) return;
  // Time grows by the physics step, not the frame: with StayTime 0.5 and a step of 0.02 the action
  // runs after about 25 messages.
  _timer += static_cast<float>(engine::Physics::StepTime());
  if (StayTime <= _timer) {
    // Cleared before the action runs, so a player who stays on the pad does not set it off again;
    // that takes a new enter.
    _isPlayerIn = false;
    _timer = 0;
    if (_action) {
      // The local copy keeps the callable alive while it runs, even if it calls Init and replaces
      // _action.
      auto action = _action;
      action();
    }
  }
}

void OpenUiFormTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayerLayer(other)) return;
  _isPlayerIn = false;
  // Enter does not reset the timer, so a stand broken off early must be forgotten here or the next
  // one would be shorter.
  _timer = 0;
  PlayMarker("biaoshi_Narrow");
}

}  // namespace game
