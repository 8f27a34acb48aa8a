/*
 * Keeps one shared set of design tables for the characters in a slot of the current GameContext.
 * The setters feed that slot with fixed tables or a service, and CharacterData reads it. The
 * CharacterWorld hooks are looked up in the same context.
 */
#include "game/characters/character_tables.h"

#include <memory>

#include "game/characters/character_world.h"
#include "game/data/item_readers.h"
#include "game/data/table_slot.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
TableSlot<CharacterTables>& Slot() { return GameContext::Current<TableSlot<CharacterTables>>(); }
}  // namespace

// Stores pointers to the service's tables and copies no rows, so the tables must outlive the
// result.
CharacterTables CharacterTables::From(const fw::DataTableService& service) {
  CharacterTables t;
  t.item = service.GetDataTable<TBItemBase>();
  t.cloth = service.GetDataTable<TBCloth>();
  t.characterPrefab = service.GetDataTable<TBCharacterPrefab>();
  t.skinSheet = service.GetDataTable<TBSkinSheet>();
  return t;
}

const TBSkinSheet* CharacterTables::SkinSheet(const std::string& prefabName) const {
  return skinSheet ? FindSkinSheet(*skinSheet, prefabName) : nullptr;
}

// One null pointer is enough to make the set incomplete.
bool CharacterTables::Complete() const { return item && cloth && characterPrefab && skinSheet; }

const CharacterTables& CharacterData() { return Slot().Get(); }

void SetCharacterTables(const CharacterTables& tables) { Slot().Set(tables); }

void SetCharacterTableSource(const fw::DataTableService* service) { Slot().SetSource(service); }

CharacterWorld& CharacterWorld::Current() {
  return GameContext::Current<CharacterWorld>();
}

}  // namespace game
