/*
 * Builds a character's machine from the state names its owner lists and steers it through the
 * state-machine service. Init must come before Start, which enters the first listed state. The
 * agent keeps a bare pointer to the machine, so later calls first ask the service whether that
 * machine is still registered under its name.
 */
#include "game/characters/npc_ai_agent.h"

#include "engine/log.h"
#include "framework/fsm/fsm_component.h"
#include "game/characters/npc.h"
#include "game/characters/npc_world.h"
#include "game/frame/game_entry.h"

namespace game {

namespace {
fw::FsmComponent* Service() {
  if (auto& hook = NpcWorld::Current().fsm) return hook();
  return GameEntry::Fsm();
}
}  // namespace

AIAgent::~AIAgent() { StopAndDstroy(); }

void AIAgent::Init(int id, Npc* owner) {
  Owner = owner;
  if (!owner) {
    LOG_ERROR("AI Owner is null!!!!");
    return;
  }
  auto names = owner->GetStateNames();
  if (!names) {
    LOG_ERROR("stateNames is null!");
    return;
  }
  // All states are made before the machine is created, so one unknown name leaves _fsm null and
  // Start then does nothing.
  std::vector<std::unique_ptr<NpcState>> states;
  for (const std::string& name : *names) {
    auto state = MakeNpcState(name);
    if (!state) {
      LOG_ERROR("no state kind named '{}' (not built); AIAgent{} has no machine", name, id);
      return;
    }
    states.push_back(std::move(state));
  }
  fw::FsmComponent* service = Service();
  if (!service) {
    LOG_ERROR("no state-machine service; AIAgent{} has no machine", id);
    return;
  }
  _service = service;
  _name = "AIAgent" + std::to_string(id);
  _fsm = service->CreateFsm<AIAgent>(_name, this, std::move(states));
}

void AIAgent::Start() {
  if (!Owner) return;
  auto names = Owner->GetStateNames();
  if (!names || names->empty()) {
    LOG_ERROR("stateNames is null!");
    return;
  }
  if (!_fsm) return;
  const std::string& first = names->front();
  NpcState* start = FindNpcState(*_fsm, first);
  if (!start) {
    LOG_ERROR("'{}' is not a state of {}", first, _fsm->Name());
    return;
  }
  _fsm->Start(start);
}

// The pointer is compared with the service's entry before it is dereferenced, because the service
// may have destroyed the machine already.
NpcFsm* AIAgent::Live() const {
  fw::FsmComponent* service = _service.Get();
  if (!_fsm || !service || service->GetFsm<AIAgent>(_name) != _fsm) return nullptr;
  return _fsm->IsDestroyed() ? nullptr : _fsm;
}

void AIAgent::StopAndDstroy() {
  if (!_fsm) return;
  NpcFsm* fsm = _fsm;
  // Cleared before the destruction, so a second call, nested or from the destructor after
  // Npc::Destroy, returns at once.
  _fsm = nullptr;
  fw::FsmComponent* service = _service.Get();
  if (service && service->GetFsm<AIAgent>(_name) == fsm) service->DestroyFsm(fsm);
}

std::string AIAgent::GetStateName() const {
  NpcFsm* fsm = Live();
  return fsm && fsm->CurrentState() ? NpcStateName(fsm->CurrentState()) : "";
}

void AIAgent::Paused(bool paused) {
  NpcFsm* fsm = Live();
  if (!fsm) return;
  if (paused) fsm->Pause();
  else fsm->Resume();
}

Npc* NpcOf(NpcFsm& fsm) {
  AIAgent* agent = fsm.Owner();
  return agent ? agent->Owner : nullptr;
}

}  // namespace game
