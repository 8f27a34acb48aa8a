#include "game/characters/character_tables.h"

#include "game/characters/character_world.h"

namespace game {

namespace {
struct State {
  CharacterTables tables;
  const fw::DataTableService* source = nullptr;
};
State& Slot() {
  static State state;
  return state;
}
}  // namespace

CharacterTables CharacterTables::From(const fw::DataTableService& service) {
  CharacterTables t;
  t.item = service.GetDataTable<TBItemBase>();
  t.cloth = service.GetDataTable<TBCloth>();
  t.characterPrefab = service.GetDataTable<TBCharacterPrefab>();
  return t;
}

const CharacterTables& CharacterData() {
  State& s = Slot();
  if (s.source && (!s.tables.item || !s.tables.cloth || !s.tables.characterPrefab))
    s.tables = CharacterTables::From(*s.source);
  return s.tables;
}

void SetCharacterTables(const CharacterTables& tables) {
  Slot().source = nullptr;
  Slot().tables = tables;
}

void SetCharacterTableSource(const fw::DataTableService* service) {
  Slot().source = service;
  Slot().tables = {};
}

CharacterWorld& CharacterWorld::Current() {
  static CharacterWorld world;
  return world;
}

}  // namespace game
