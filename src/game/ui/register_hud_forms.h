#pragma once

namespace game {

// Registers the main HUD, the tutorial overlay, the scene screens and the developer panel for content files. Safe to
// call twice.
void RegisterHudForms();

// Registers them and lets the live scene open forms with their data and hide the HUD's panel.
// Call after the world services are registered.
void InstallHudForms();

}  // namespace game
