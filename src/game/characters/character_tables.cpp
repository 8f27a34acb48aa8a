#include "game/characters/character_tables.h"

#include "game/characters/character_world.h"
#include "game/data/item_readers.h"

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
  t.skinSheet = service.GetDataTable<TBSkinSheet>();
  return t;
}

const TBSkinSheet* CharacterTables::SkinSheet(const std::string& prefabName) const {
  return skinSheet ? FindSkinSheet(*skinSheet, prefabName) : nullptr;
}

const CharacterTables& CharacterData() {
  State& s = Slot();
  if (s.source && (!s.tables.item || !s.tables.cloth || !s.tables.characterPrefab || !s.tables.skinSheet))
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
