#pragma once
// Registers the characters' components with the engine's registry (templates name them).
namespace fw {
class DataTableService;
}

namespace game {
void RegisterCharacterComponents();
// Start-up: the components, and the design tables the characters read (they may still be loading).
void InstallCharacterServices(const fw::DataTableService& tables);
}
