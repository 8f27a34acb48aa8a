#pragma once
// The framework's object-pool service. The game keeps its pools in SimplePool; this service has
// nothing to run but holds its place in the frame order.
#include "framework/core/service_component.h"

namespace fw {

class ObjectPoolComponent : public ServiceComponent {
 public:
  ServiceOrder Order() const override { return ServiceOrder::ObjectPool; }
};

}  // namespace fw
