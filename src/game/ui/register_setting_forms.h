#pragma once

namespace game {

// Registers the settings and language forms and EventPastLoopScroll for content files (the frame's
// form components with them). Safe to call twice.
void RegisterSettingForms();

// Registers them and hands the running game the vibration start-up.
void InstallScreenForms();

}  // namespace game
