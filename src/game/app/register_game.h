#pragma once

namespace game {

// Registers every component type that content files may name: the engine's, the framework's, the
// kit's and the game's. Safe to call more than once.
void RegisterAllComponents();

}  // namespace game
