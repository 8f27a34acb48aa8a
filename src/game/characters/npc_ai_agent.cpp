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
  _fsm = service->CreateFsm<AIAgent>("AIAgent" + std::to_string(id), this, std::move(states));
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

void AIAgent::StopAndDstroy() {
  if (!_fsm) return;
  NpcFsm* fsm = _fsm;
  _fsm = nullptr;
  if (_service) _service->DestroyFsm(fsm);
}

std::string AIAgent::GetStateName() const {
  if (!_fsm || !_fsm->CurrentState()) return "";
  return NpcStateName(_fsm->CurrentState());
}

void AIAgent::Paused(bool paused) {
  if (!_fsm) return;
  if (paused) _fsm->Pause();
  else _fsm->Resume();
}

Npc* NpcOf(NpcFsm& fsm) {
  AIAgent* agent = fsm.Owner();
  return agent ? agent->Owner : nullptr;
}

}  // namespace game
