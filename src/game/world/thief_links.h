#pragma once

namespace game {

// Points the thief's hooks at the world: the spawner makes it and the scene holds it, the
// register's theft and the player's net reach it, and its camera tour and exit are the scene's.
// Call once at start-up.
void LinkThiefToWorld();

}  // namespace game
