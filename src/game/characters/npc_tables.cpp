#include "game/characters/npc_tables.h"

namespace game {

namespace {
struct State {
  const fw::DataTable<TBNpcBase>* npcBase = nullptr;
  const fw::DataTableService* source = nullptr;
};
State& Slot() {
  static State state;
  return state;
}
}  // namespace

const TBNpcBase* NpcBaseRow(int id) {
  State& s = Slot();
  if (!s.npcBase && s.source) s.npcBase = s.source->GetDataTable<TBNpcBase>();
  return s.npcBase ? s.npcBase->GetRow(id) : nullptr;
}

void SetNpcBaseTable(const fw::DataTable<TBNpcBase>* table) {
  Slot().source = nullptr;
  Slot().npcBase = table;
}

void SetNpcTableSource(const fw::DataTableService* service) {
  Slot().source = service;
  Slot().npcBase = nullptr;
}

}  // namespace game
