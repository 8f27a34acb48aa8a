#pragma once
// Connects the buildings to the frame services that exist: design tables and constants, pools,
// events, timers and the editor tuning record. Hooks already set (tests, the scene) are kept.
namespace fw {
class DataTableService;
}

namespace game {

void WireBuildingFrameServices(const fw::DataTableService* tables);

}  // namespace game
