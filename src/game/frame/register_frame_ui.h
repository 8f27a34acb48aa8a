#pragma once

namespace game {

// Registers the form base, the group helper, GMButton, the tip and dialog forms, the loading
// screen and the language-art components for content files. Safe to call twice.
void RegisterFrameUiComponents();

}  // namespace game
