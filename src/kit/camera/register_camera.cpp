/*
 * Puts both camera component types into the engine's component registry under their names; the
 * virtual camera also lists four fields there, while the brain is registered without any.
 */
#include "kit/camera/register_camera.h"

#include "engine/registry.h"
#include "kit/camera/camera_brain.h"
#include "kit/camera/virtual_camera.h"

namespace kit {

void RegisterCameraComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("follow", &VirtualCamera::follow);
  r.Register<CameraBrain>("CameraBrain");
}

}  // namespace kit
