#pragma once
// The state-machine service: every machine by owner type and name, updated once a frame.
// Machines may be created or destroyed while the pass runs, one by itself in its own update.
#include "framework/core/service_component.h"
#include "framework/fsm/fsm.h"

namespace fw {

class FsmComponent : public ServiceComponent {
 public:
  FsmComponent() = default;
  FsmComponent(const FsmComponent&) = delete;
  ~FsmComponent() override;
  ServiceOrder Order() const override { return ServiceOrder::Fsm; }

  // Null (logged) when the owner type already has a machine of that name.
  template <class T>
  Fsm<T>* CreateFsm(const std::string& name, T* owner, std::vector<std::unique_ptr<FsmState<T>>> states) {
    if (Find(typeid(T), name)) {
      FW_ERROR("fsm '{}' already exists", name);
      return nullptr;
    }
    auto fsm = std::make_unique<Fsm<T>>(name, owner, std::move(states));
    Fsm<T>* raw = fsm.get();
    fsms_.push_back(std::move(fsm));
    return raw;
  }
  template <class T>
  Fsm<T>* GetFsm(const std::string& name) const { return static_cast<Fsm<T>*>(Find(typeid(T), name)); }
  template <class T>
  bool HasFsm(const std::string& name) const { return Find(typeid(T), name) != nullptr; }
  template <class T>
  bool DestroyFsm(const std::string& name) { return DestroyFsm(Find(typeid(T), name)); }
  // Runs the machine's shutdown now; the object itself is freed once no pass uses it.
  bool DestroyFsm(FsmBase* fsm);

  size_t Count() const;
  void Update(double elapse, double realElapse) override;
  void Shutdown() override;

 private:
  FsmBase* Find(std::type_index owner, const std::string& name) const;
  void Collect();

  std::vector<std::unique_ptr<FsmBase>> fsms_;
  int passDepth_ = 0;
};

}  // namespace fw
