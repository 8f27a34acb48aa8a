/*
 * Registers the engine's component types module by module; a static flag, set before the work
 * starts, makes a later call return at once.
 */
#include "engine/registry.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterPhysicsComponents();
void RegisterRenderComponents();
void RegisterNavComponents();
void RegisterCutsceneComponents();

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterNavComponents();
  RegisterUiComponents();
  RegisterCutsceneComponents();
}

}  // namespace engine
