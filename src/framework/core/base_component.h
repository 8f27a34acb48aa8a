#pragma once
// The framework's base service: game speed (the engine's time scale), the editor resource mode
// flag and the language the package was built with.
#include "framework/core/service_component.h"

namespace fw {

class BaseComponent : public ServiceComponent {
 public:
  ServiceOrder Order() const override { return ServiceOrder::Other; }

  double GameSpeed() const;
  void SetGameSpeed(double speed);
  bool IsGamePaused() const { return GameSpeed() <= 0; }

  // Resources from the editor's asset folders instead of packages; never set in a shipped build.
  bool editorResourceMode = false;
  // Language value of the editor's language setting; 0 = none set.
  int editorLanguage = 0;
  // Current language byte (read and written by the profile).
  int language = 0;
};

}  // namespace fw
