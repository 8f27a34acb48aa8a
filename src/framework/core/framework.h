#pragma once
// The registry of framework services and the per-frame pass that runs them in their fixed order.
#include <vector>

#include "framework/service.h"

namespace fw {

class Framework {
 public:
  // Services register themselves when they wake and leave when they are destroyed.
  static void Register(Service* service);
  static void Unregister(Service* service);
  static bool IsRegistered(const Service* service);

  // The first registered service of type T, or null.
  template <class T>
  static T* Get() {
    for (Service* s : services())
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // Every registered service in order (stable: equal orders keep their registration order).
  // A service registered during the pass runs from the next pass on; one removed is skipped.
  static void UpdateAll(double elapse, double realElapse);
  // Shutdown of every service, procedures first (reverse order), each once.
  static void ShutdownAll();

  static const std::vector<Service*>& services();
};

}  // namespace fw
