#include "game/characters/npc_world.h"

#include "engine/log.h"

namespace game {

NpcWorld& NpcWorld::Current() {
  static NpcWorld world;
  return world;
}

void LogNotBuilt(const char* what) { LOG_ERROR("not built: {}", what); }

INpcBuilding* NpcBuilding(int buildingId) {
  auto& hook = NpcWorld::Current().building;
  if (!hook) LogNotBuilt("the scene's buildings for workers");
  return hook ? hook(buildingId) : nullptr;
}

}  // namespace game
