#pragma once
// The framework's root component on the persistent boot-scene object. It updates before every other
// component and runs the registered services once a frame; at quit it shuts them down.
#include "framework/core/service_component.h"

namespace fw {

class FrameworkRoot : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -1000000;
  int ExecutionOrder() const override { return kExecutionOrder; }

  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool shutDown_ = false;
  void ShutdownOnce();
};

}  // namespace fw
