#include "game/characters/character_tables.h"

#include "game/characters/character_world.h"

namespace game {

namespace {
CharacterTables& Slot() {
  static CharacterTables tables;
  return tables;
}
}  // namespace

CharacterTables CharacterTables::From(const fw::DataTableService& service) {
  CharacterTables t;
  t.item = service.GetDataTable<TBItemBase>();
  t.cloth = service.GetDataTable<TBCloth>();
  t.characterPrefab = service.GetDataTable<TBCharacterPrefab>();
  return t;
}

const CharacterTables& CharacterData() { return Slot(); }
void SetCharacterTables(const CharacterTables& tables) { Slot() = tables; }

CharacterWorld& CharacterWorld::Current() {
  static CharacterWorld world;
  return world;
}

}  // namespace game
