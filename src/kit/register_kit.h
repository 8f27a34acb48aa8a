#pragma once

namespace kit {

// Registers the kit's widget types (Joystick, ScrollList) with their fields. Safe to call twice.
void RegisterKitComponents();

}  // namespace kit
