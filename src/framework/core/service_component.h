#pragma once
// A framework service that lives as a component on the framework root object: it registers itself
// with the framework when it wakes and leaves when it is destroyed.
#include "engine/component.h"
#include "framework/core/framework.h"

namespace fw {

class ServiceComponent : public engine::Component, public Service {
 public:
  using engine::Component::Update;
  using Service::Update;

  void Awake() override { Framework::Register(this); }
  void OnDestroy() override { Framework::Unregister(this); }
  ServiceOrder Order() const override { return ServiceOrder::Other; }
};

}  // namespace fw
