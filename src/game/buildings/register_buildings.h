#pragma once
namespace game {
// Registers the building component types for scene and template files. Safe to call twice.
void RegisterBuildingComponents();
}
