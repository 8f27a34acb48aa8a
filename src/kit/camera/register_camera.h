#pragma once

namespace kit {

// Registers the virtual camera and the brain for content files. Safe to call twice.
void RegisterCameraComponents();

}  // namespace kit
