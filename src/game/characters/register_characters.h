#pragma once
// Registers the characters' components with the engine's registry (templates name them).
namespace game {
void RegisterCharacterComponents();
}
