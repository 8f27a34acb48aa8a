/*
 * Finds rows in two design tables, held per game context. Each table is fetched from the service
 * on first use and its pointer kept; a fetch that gives null is tried again at the next lookup.
 */
#include "game/characters/npc_tables.h"

#include "game/frame/game_context.h"
namespace game {

namespace {
struct State {
  const fw::DataTable<TBNpcBase>* npcBase = nullptr;
  const fw::DataTable<TBCharacterBase>* staff = nullptr;
  const fw::DataTableService* source = nullptr;
};
State& Slot() { return GameContext::Current<State>(); }
}  // namespace

const TBNpcBase* NpcBaseRow(int id) {
  State& s = Slot();
  if (!s.npcBase && s.source) s.npcBase = s.source->GetDataTable<TBNpcBase>();
  return s.npcBase ? s.npcBase->GetRow(id) : nullptr;
}

const TBCharacterBase* StaffRow(int id) {
  State& s = Slot();
  if (!s.staff && s.source) s.staff = s.source->GetDataTable<TBCharacterBase>();
  return s.staff ? s.staff->GetRow(id) : nullptr;
}

// Dropping the source affects both tables: the other one keeps its pointer if already fetched, but
// is no longer fetched on demand.
void SetStaffTable(const fw::DataTable<TBCharacterBase>* table) {
  Slot().source = nullptr;
  Slot().staff = table;
}

void SetNpcBaseTable(const fw::DataTable<TBNpcBase>* table) {
  Slot().source = nullptr;
  Slot().npcBase = table;
}

// The kept pointers belong to the previous source, so they are cleared along with it.
void SetNpcTableSource(const fw::DataTableService* service) {
  Slot().source = service;
  Slot().npcBase = nullptr;
  Slot().staff = nullptr;
}

}  // namespace game
