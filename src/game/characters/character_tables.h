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
  const fw::DataTable<TBSkinSheet>* skinSheet = nullptr;

  static CharacterTables From(const fw::DataTableService& service);
  bool Complete() const;  // every table is there

  const TBItemBase* Item(int id) const { return item ? item->GetRow(id) : nullptr; }
  const TBCloth* Cloth(int id) const { return cloth ? cloth->GetRow(id) : nullptr; }
  const TBCharacterPrefab* CharacterPrefab(int id) const { return characterPrefab ? characterPrefab->GetRow(id) : nullptr; }
  // The first skin row of a model kind, or none.
  const TBSkinSheet* SkinSheet(const std::string& prefabName) const;
};

// The tables in use: fixed ones (tests), or those of the table service, looked up again while
// any is still missing (start-up loads them after this is wired).
const CharacterTables& CharacterData();
void SetCharacterTables(const CharacterTables& tables);
void SetCharacterTableSource(const fw::DataTableService* service);

}  // namespace game
