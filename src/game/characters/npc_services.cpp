/*
 * The table lookups keep the service's address, so uninstall before that service is destroyed.
 */
#include "game/characters/npc_services.h"

#include "game/characters/customer.h"
#include "game/characters/npc_tables.h"

namespace game {

void InstallNpcServices(const fw::DataTableService& tables) {
  SetNpcTableSource(&tables);
  ConnectCustomerEmotions();
}

void UninstallNpcServices() {
  SetNpcTableSource(nullptr);
}

}  // namespace game
