#pragma once
// Connects the buildings to the frame and progress services that exist: design tables and
// constants, pools, events, timers, sounds, the editor tuning record, levels and the profile
// store. Hooks already set (tests, the scene) are kept.
namespace fw {
class DataTableService;
}

namespace game {

void WireBuildingFrameServices(const fw::DataTableService* tables);
// Drops every hook (the services they reach are going away).
void ResetBuildingServices();

}  // namespace game
