#include "engine/registry.h"

namespace engine {

void RegisterPhysicsComponents() {}

}  // namespace engine
