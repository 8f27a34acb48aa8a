#pragma once
// Hired workers as the stations see them, one adapter per live character.
namespace game {

class Building;
class Role;
class StationWorker;

StationWorker* StaffStationWorker(Role& role);
// The character behind an adapter made here; null for any other worker or a gone character.
Role* RoleOfStaffWorker(StationWorker* worker);
// The station the worker is about to charge at belongs to that building.
void NoteStaffStation(StationWorker* worker, Building& building);
// The character is going: the station it works or charges at lets it go.
void ForgetStaffStationWorker(const Role& role);

}  // namespace game
