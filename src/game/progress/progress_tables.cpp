#include "game/progress/progress_tables.h"

namespace game {

namespace {
ProgressTables& Current() {
  static ProgressTables tables;
  return tables;
}
}  // namespace

ProgressTables ProgressTables::From(const fw::DataTableService& service) {
  ProgressTables t;
  t.stage = service.GetDataTable<TBStageBase>();
  t.unlock = service.GetDataTable<TBUnlockBase>();
  t.buildUpgrade = service.GetDataTable<TBBuildUpgradeBase>();
  t.characterUpgrade = service.GetDataTable<TBCharacterUpgradeBase>();
  t.steer = service.GetDataTable<TBSteer>();
  return t;
}

const ProgressTables& Tables() { return Current(); }
void SetProgressTables(const ProgressTables& tables) { Current() = tables; }

}  // namespace game
