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

// How characters are seen by the stations: one adapter per live character, the character behind
// an adapter, and letting a going character's station go. One source serves every caller.
struct NpcWorkerSource {
  std::function<StationWorker*(Role&)> workerOf;
  std::function<Role*(StationWorker*)> roleOf;
  std::function<void(const Role&)> forget;
};
void SetNpcWorkerSource(NpcWorkerSource source);
StationWorker* NpcStationWorker(Role& role);
Role* NpcRoleOfWorker(StationWorker* worker);
void ForgetNpcStationWorker(const Role& role);

}  // namespace game
