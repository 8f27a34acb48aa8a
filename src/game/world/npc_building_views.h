#pragma once
// The scene's real buildings as the non-player characters see them. One view per building, seat
// and line, made on first use and kept: characters hold on to the views they were given, and a
// view whose object has gone answers the safe "no".
#include <functional>

#include "game/characters/npc_world.h"

namespace game {

class Building;
class CashRigster;
class DiningTable;
class Kitchen;
class SitPointState;
class Role;
class StationWorker;
class WaitArea;

INpcBuilding* NpcViewOf(Building* building);
INpcDiningTable* NpcTableViewOf(DiningTable* table);
INpcCashRegister* NpcRegisterViewOf(CashRigster* reg);
INpcWaitArea* NpcLineViewOf(WaitArea* line);
INpcKitchen* NpcKitchenViewOf(Kitchen* kitchen);
INpcSeat* NpcSeatViewOf(SitPointState* seat);

// How a character is seen by the stations; the world's one adapter of roles.
void SetNpcStationWorkerSource(std::function<StationWorker*(Role&)> source);
StationWorker* NpcStationWorker(Role& role);

}  // namespace game
