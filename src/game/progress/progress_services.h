#pragma once
// Connects the progress code to the running game: the profile, the unlock-progress records and
// the app-update migration become the game's services, reading the loaded design tables.
namespace fw {
class DataTableService;
}

namespace game {

// Call once at start-up, once the design-table service exists (its tables may still be loading).
void InstallProgressServices(const fw::DataTableService& tables);
// Tests and shutdown: the game's services no longer point here.
void UninstallProgressServices();

}  // namespace game
