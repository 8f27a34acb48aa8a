#include "engine/registry.h"

namespace engine {

void RegisterPhysicsComponents();
void RegisterRenderComponents();

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsComponents();
  RegisterRenderComponents();
}

}  // namespace engine
