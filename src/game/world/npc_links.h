#pragma once

namespace game {

// Points the non-player characters' hooks at the live scene, its buildings and the spawner, and
// the spawner's, seats' and scene's character hooks at the characters. Call once at start-up.
void LinkNpcsToWorld();

}  // namespace game
