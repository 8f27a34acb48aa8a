#include "game/progress/game_play_links.h"

#include "framework/data_table/data_table_service.h"
#include "game/data/activity_readers.h"

namespace game {

GamePlayLinks& GamePlayLinks::Current() {
  static GamePlayLinks links;
  return links;
}

void GamePlayLinks::UseTables(const fw::DataTableService& tables) {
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

}  // namespace game
