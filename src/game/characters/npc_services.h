#pragma once
// Start-up wiring of the non-player characters: their tables and the mood bubbles.
namespace fw {
class DataTableService;
}

namespace game {

void InstallNpcServices(const fw::DataTableService& tables);
// Forgets the tables of a service that is about to go.
void UninstallNpcServices();

}  // namespace game
