#pragma once
// The procedure service: makes every procedure and runs its init in the first frame, enters the
// entrance procedure at the end of that frame, and runs the current one last in every frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/service_component.h"
#include "framework/procedure/procedure_base.h"

namespace fw {

class ProcedureComponent : public ServiceComponent {
 public:
  using Factory = std::function<std::unique_ptr<ProcedureBase>()>;
  // Procedures by type name, as the boot scene lists them. Registered explicitly at start-up.
  static void RegisterProcedureType(const std::string& typeName, Factory factory);

  ServiceOrder Order() const override { return ServiceOrder::Procedure; }

  // Editor settings: the procedures to make (type names) and the one entered first.
  std::vector<std::string> availableProcedureTypeNames;
  std::string entranceProcedureTypeName;

  void Start() override;
  void Update(double elapse, double realElapse) override;
  // Leaves the current procedure (shutdown true). Runs once.
  void Shutdown() override;

  ProcedureOwner* Machine() const { return fsm_.get(); }
  ProcedureBase* CurrentProcedure() const;
  template <class T>
  T* CurrentProcedureAs() const { return dynamic_cast<T*>(CurrentProcedure()); }
  template <class T>
  T* GetProcedure() const { return fsm_ ? fsm_->GetState<T>() : nullptr; }
  double CurrentProcedureTime() const { return fsm_ ? fsm_->CurrentStateTime() : 0; }
  // True once the procedures are made; false when the list names an unknown type.
  bool IsReady() const { return fsm_ != nullptr; }

 private:
  void EnterEntrance(ProcedureBase* entrance);
  std::unique_ptr<ProcedureOwner> fsm_;
  bool shutDown_ = false;
};

}  // namespace fw
