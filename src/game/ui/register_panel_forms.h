#pragma once

namespace game {

// Registers the street panels for content files: the comments, the wardrobe, the wonders panel
// and the map. Safe to call twice.
void RegisterPanelForms();

}  // namespace game
