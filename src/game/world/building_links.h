#pragma once

namespace game {

// Points the buildings' world hooks at the live scene: item flights, shelf markers, effects,
// trigger zones and the characters in them, the scene's building index and unlocks, the seats'
// and register's tuning times. Hooks a test set first are kept.
void LinkBuildingsToWorld();

}  // namespace game
