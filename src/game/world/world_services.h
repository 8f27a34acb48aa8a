#pragma once

namespace game {

// Makes the game's scene the live scene and points the scene's hooks at the framework services
// that exist (tables, constants, timers, events, scene loading, forms). Call once at start-up.
void RegisterWorldServices();

}  // namespace game
