/*
 * Makes the listed procedures from registered factories, gives them to a state machine and enters
 * the entrance procedure from a routine at the end of the frame. Types must be registered before
 * Start runs, since one unknown name stops it before the machine exists.
 */
#include "framework/procedure/procedure_component.h"

#include <typeinfo>

#include "engine/log.h"
#include "engine/object.h"

namespace fw {

namespace {
std::map<std::string, ProcedureComponent::Factory>& Factories() {
  // Built on first use, so a registration made during static initialisation of another source file
  // finds the map ready.
  static std::map<std::string, ProcedureComponent::Factory> f;
  return f;
}

engine::Routine EnterAtEndOfFrame(engine::Handle<ProcedureComponent> self, ProcedureBase* entrance,
                                  std::function<void(ProcedureBase*)> enter) {
  co_await engine::Wait::EndOfFrame();
  // The component may be gone after the wait. Then `enter`, which holds its raw pointer, and
  // `entrance`, which its machine owned, must not be touched.
  if (self) enter(entrance);
}
}  // namespace

void ProcedureComponent::RegisterProcedureType(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

void ProcedureComponent::Start() {
  std::vector<std::unique_ptr<FsmState<ProcedureComponent>>> states;
  ProcedureBase* entrance = nullptr;
  for (const std::string& name : availableProcedureTypeNames) {
    auto it = Factories().find(name);
    if (it == Factories().end()) {
      FW_ERROR("procedure type '{}' is not registered; start-up cannot go on", name);
      return;
    }
    auto p = it->second();
    if (name == entranceProcedureTypeName) entrance = p.get();
    states.push_back(std::move(p));
  }
  if (!entrance) {
    FW_ERROR("entrance procedure '{}' is not in the procedure list", entranceProcedureTypeName);
    return;
  }
  fsm_ = std::make_unique<ProcedureOwner>("ProcedureFsm", this, std::move(states));
  StartRoutine(EnterAtEndOfFrame(engine::Handle<ProcedureComponent>(this), entrance,
                                 [this](ProcedureBase* e) { EnterEntrance(e); }));
}

void ProcedureComponent::EnterEntrance(ProcedureBase* entrance) {
  // Shutdown can come between Start and the end of the frame; the flag keeps the entrance from
  // being entered after it.
  if (fsm_ && !shutDown_) fsm_->Start(entrance);
}

void ProcedureComponent::Update(double elapse, double realElapse) {
  if (fsm_) fsm_->Update(elapse, realElapse);
}

void ProcedureComponent::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (fsm_) fsm_->Shutdown();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

}  // namespace fw
