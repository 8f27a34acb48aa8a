// The callers of the handbook: bought unlocks and their camera moves from the scene, items the
// player takes and looks the customers and the thief are drawn with, and the game's start.
#include "game/world/handbook_links.h"

#include "engine/log.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/characters/character_world.h"
#include "game/frame/game_hooks.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/world/scene_links.h"

namespace game {

namespace {
IllustratedHandbookManager& Handbook() { return IllustratedHandbookManager::Instance(); }
}  // namespace

void LinkHandbook() {
  auto& scene = SceneLinks::Current();
  scene.handbookUnlock = [](int unlockId) {
    Handbook().UnlockIllustratedHandbookByUnlockType(IllustratedHandbookUnlockType::UnlockPoint, unlockId);
  };
  scene.handbookRefreshShowTime = [](float seconds) { Handbook().RefreshShowTime(seconds, false); };
  scene.handbookDelayShow = [] { Handbook().DalayShow(); };

  CharacterWorld::Current().handbookUnlock = [](HandbookUnlock kind, int id) {
    Handbook().UnlockIllustratedHandbookByUnlockType(
        kind == HandbookUnlock::Get ? IllustratedHandbookUnlockType::Get : IllustratedHandbookUnlockType::UnlockImage, id);
  };

  GameServices::Current().initHandbook = [] {
    if (auto* tables = fw::Framework::Get<fw::DataTableService>()) Handbook().UseTables(*tables);
    else LOG_ERROR("handbook: no design-table service");
    Handbook().Init();
  };
}

}  // namespace game
