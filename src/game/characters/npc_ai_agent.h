#pragma once
// The one state machine of a non-player character, named "AIAgent" + its Sid, with one state
// object per name its kind lists; states reach the character through the machine's owner.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "framework/fsm/fsm.h"

namespace fw {
class FsmComponent;
}

namespace game {

class Npc;
class AIAgent;
using NpcFsm = fw::Fsm<AIAgent>;
using NpcState = fw::FsmState<AIAgent>;

class AIAgent {
 public:
  AIAgent() = default;
  ~AIAgent();
  AIAgent(const AIAgent&) = delete;
  AIAgent& operator=(const AIAgent&) = delete;

  void Init(int id, Npc* owner);
  void Start();
  void StopAndDstroy();
  std::string GetStateName() const;
  void Paused(bool paused);
  // The machine while it lives (the service may have shut it down first).
  NpcFsm* Machine() const { return Live(); }

  Npc* Owner = nullptr;

 private:
  NpcFsm* Live() const;

  NpcFsm* _fsm = nullptr;
  std::string _name;
  // The service may go first at shutdown: the agent then finds its machine gone with it.
  engine::Handle<fw::FsmComponent> _service;
};

// A state kind's object by its full name ("VornhaleGames.WalkState"); null for an unknown name.
std::unique_ptr<NpcState> MakeNpcState(const std::string& fullName);
// The full name of a state object's kind; "" for one not made by MakeNpcState.
std::string NpcStateName(const NpcState* state);
// The machine's object of the kind with that full name; null when it has none.
NpcState* FindNpcState(NpcFsm& fsm, const std::string& fullName);

// The character that owns the machine; null when the machine or agent has none.
Npc* NpcOf(NpcFsm& fsm);

}  // namespace game
