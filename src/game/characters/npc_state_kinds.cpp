// Every state kind a character's machine can be built from, by its full name.
#include <functional>
#include <typeindex>

#include "game/characters/carrier_states.h"
#include "game/characters/customer_states.h"
#include "game/characters/npc_ai_agent.h"
#include "game/characters/rest_state.h"
#include "game/characters/steal_state.h"
#include "game/characters/viewer.h"
#include "game/characters/walk_state.h"
#include "game/characters/work_state.h"

namespace game {

namespace {
// One entry per state class. The two functions have the concrete class baked in, which lets
// callers holding only a name reach templates such as GetState.
struct Kind {
  const char* name;
  std::type_index type;
  std::function<std::unique_ptr<NpcState>()> make;
  std::function<NpcState*(NpcFsm&)> find;
};

template <class S>
Kind KindOf() {
  return {S::kName, typeid(S), [] { return std::make_unique<S>(); }, [](NpcFsm& fsm) { return fsm.GetState<S>(); }};
}

// Built once, on the first call. A new state class has to be listed here, otherwise its name is
// unknown and AIAgent::Init refuses to build a machine that uses it.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {KindOf<WalkState>(), KindOf<LineUpState>(), KindOf<SitState>(),
                                          KindOf<DisapperState>(), KindOf<RestState>(), KindOf<WorkState>(),
                                          KindOf<WaitState>(), KindOf<DiscardState>(), KindOf<StealState>(),
                                          KindOf<WatchState>()};
  return kinds;
}

const Kind* ByName(const std::string& name) {
  for (const Kind& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}
}  // namespace

std::unique_ptr<NpcState> MakeNpcState(const std::string& fullName) {
  const Kind* k = ByName(fullName);
  return k ? k->make() : nullptr;
}

// Matches the object's run-time class exactly, so a class derived from a listed kind gives ""
// unless it is listed itself.
std::string NpcStateName(const NpcState* state) {
  if (!state) return "";
  std::type_index type = typeid(*state);
  for (const Kind& k : Kinds())
    if (k.type == type) return k.name;
  return "";
}

// Two different cases give null: a name that is not in the list, and a listed kind this machine
// was not built with.
NpcState* FindNpcState(NpcFsm& fsm, const std::string& fullName) {
  const Kind* k = ByName(fullName);
  return k ? k->find(fsm) : nullptr;
}

}  // namespace game
