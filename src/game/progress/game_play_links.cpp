/*
 * Fills the links that can be answered from the data tables, the running game and the profile.
 * Each link looks its source up when it is called, so it follows a change of game or profile; the
 * remaining links are left for other code to set.
 */
#include "game/progress/game_play_links.h"

#include <memory>

#include "framework/data_table/data_table_service.h"
#include "engine/log.h"
#include "game/data/activity_readers.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/procedures.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"

namespace game {

GamePlayLinks& GamePlayLinks::Current() {
  return GameContext::Current<GamePlayLinks>();
}

void GamePlayLinks::UseTables(const fw::DataTableService& tables) {
  // The links keep this pointer, so the service must outlive them or they must be reset first.
  const fw::DataTableService* service = &tables;
  stageRow = [service](int id) -> const TBStageBase* {
    auto* t = service->GetDataTable<TBStageBase>();
    return t ? t->GetRow(id) : nullptr;
  };
  specialPlayRow = [service](int id) -> const TBSpecialPlay* {
    auto* t = service->GetDataTable<TBSpecialPlay>();
    return t ? t->GetRow(id) : nullptr;
  };
  locusOfScene = [service](int sceneId) -> const TBLocus* {
    auto* t = service->GetDataTable<TBLocus>();
    return t ? FindLocusRow(*t, sceneId) : nullptr;
  };
}

void GamePlayLinks::UseRunningGame() {
  // Gives a copy of the list, so callers cannot alter the progress; with no game or progress it
  // logs and gives an empty list.
  boughtUnlocks = [] {
    Game* game = CurrentGame();
    if (!game || !game->CurrentLockingData) {
      LOG_ERROR("special plays: no unlock progress of the running game; the scene counts nothing as bought");
      return std::vector<int>{};
    }
    return game->CurrentLockingData->UnlockedList;
  };
  setFirstMakeWine = [](bool value) { Global::Instance().SetFirstMakeWine(value); };
}

void InstallGamePlayLinks(const fw::DataTableService& tables) {
  GamePlayLinks& links = GamePlayLinks::Current();
  links.UseTables(tables);
  links.UseRunningGame();
}

}  // namespace game
