#pragma once
// A procedure: one state of the game's start-up chain, run by the procedure service.
#include "framework/fsm/fsm.h"

namespace fw {

class ProcedureComponent;
using ProcedureOwner = Fsm<ProcedureComponent>;

class ProcedureBase : public FsmState<ProcedureComponent> {
 protected:
  // Changes to S only while this procedure is the current one, so a change asked again from a later
  // update or from a late callback happens once.
  template <class S>
  bool ChangeProcedure(ProcedureOwner& owner) {
    if (owner.CurrentState() != this) return false;
    return owner.template ChangeState<S>();
  }
};

}  // namespace fw
