#pragma once
// Start-up wiring of the non-player characters: their tables and the mood bubbles.
namespace fw {
class DataTableService;
}

namespace game {

void InstallNpcServices(const fw::DataTableService& tables);

}  // namespace game
