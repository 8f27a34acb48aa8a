/*
 * Gives access to the current game context's hooks; looking up a building without its hook logs a
 * message and yields null.
 */
#include "game/characters/npc_world.h"

#include <memory>

#include "engine/log.h"
#include "game/frame/game_context.h"

namespace game {

NpcWorld& NpcWorld::Current() {
  return GameContext::Current<NpcWorld>();
}

void LogNotBuilt(const char* what) { LOG_ERROR("not built: {}", what); }

INpcBuilding* NpcBuilding(int buildingId) {
  auto& hook = NpcWorld::Current().building;
  if (!hook) LogNotBuilt("the scene's buildings for workers");
  return hook ? hook(buildingId) : nullptr;
}

}  // namespace game
