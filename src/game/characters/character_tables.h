#pragma once
// The design tables the characters read, set once at start-up. A missing table reads as empty.
#include "framework/data_table/data_table.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/item_rows.h"

namespace game {

struct CharacterTables {
  const fw::DataTable<TBItemBase>* item = nullptr;
  const fw::DataTable<TBCloth>* cloth = nullptr;
  const fw::DataTable<TBCharacterPrefab>* characterPrefab = nullptr;

  static CharacterTables From(const fw::DataTableService& service);

  const TBItemBase* Item(int id) const { return item ? item->GetRow(id) : nullptr; }
  const TBCloth* Cloth(int id) const { return cloth ? cloth->GetRow(id) : nullptr; }
  const TBCharacterPrefab* CharacterPrefab(int id) const { return characterPrefab ? characterPrefab->GetRow(id) : nullptr; }
};

const CharacterTables& CharacterData();
void SetCharacterTables(const CharacterTables& tables);

}  // namespace game
