#include "engine/registry.h"

namespace engine {

void RegisterRenderComponents() {}

}  // namespace engine
