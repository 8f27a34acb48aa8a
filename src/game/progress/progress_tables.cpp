/*
 * Holds the design-table pointers in a slot of the current game context. Start-up fills the slot
 * with a ready set or gives it a service to read from, and progress code then looks rows up
 * through Tables().
 */
#include "game/progress/progress_tables.h"

#include "game/data/table_slot.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
TableSlot<ProgressTables>& Slot() { return GameContext::Current<TableSlot<ProgressTables>>(); }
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

// One null pointer makes this false, yet the row getters still answer, with null or an empty span.
bool ProgressTables::Complete() const { return stage && unlock && buildUpgrade && characterUpgrade && steer; }

const ProgressTables& Tables() { return Slot().Get(); }

void SetProgressTables(const ProgressTables& tables) { Slot().Set(tables); }

void SetProgressTableSource(const fw::DataTableService* service) { Slot().SetSource(service); }

}  // namespace game
