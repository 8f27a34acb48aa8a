#pragma once

namespace game {

// Points the characters' hooks at the world (flights, markers, the scene's points and camera) and
// the scene's player hooks at the characters. Call once at start-up.
void LinkCharactersToWorld();

}  // namespace game
