#include "game/progress/progress_tables.h"

namespace game {

namespace {
struct State {
  ProgressTables tables;
  const fw::DataTableService* source = nullptr;
};
State& Current() {
  static State state;
  return state;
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

const ProgressTables& Tables() {
  State& s = Current();
  if (s.source && (!s.tables.stage || !s.tables.unlock || !s.tables.buildUpgrade || !s.tables.characterUpgrade ||
                   !s.tables.steer))
    s.tables = ProgressTables::From(*s.source);
  return s.tables;
}

void SetProgressTables(const ProgressTables& tables) {
  Current().source = nullptr;
  Current().tables = tables;
}

void SetProgressTableSource(const fw::DataTableService* service) {
  Current().source = service;
  Current().tables = service ? ProgressTables::From(*service) : ProgressTables{};
}

}  // namespace game
