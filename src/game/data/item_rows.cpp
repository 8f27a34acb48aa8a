/*
 * Fills the item and character row structs from a row reader. A ParseDataRow chains one Read per
 * column, in the order the members are declared, and returns what the reader's Ok() reports at the
 * end of the chain. TBItemRoute adds a step: after a good read it copies its three Design texts
 * into a keyed array, which GetDesign searches by key and GetDesignAt indexes by position.
 */
#include "game/data/item_rows.h"

#include "engine/log.h"
#include "framework/data_table/row_reader.h"

namespace game {

bool TBItemBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Type, "Type").Read(Prefab, "Prefab").Read(Typei, "Typei").Read(Name, "Name")
      .Read(ItemTake, "ItemTake").Read(Desc, "Desc").Read(Icon, "Icon").Read(Cost, "Cost").Read(Height, "Height")
      .Read(ItemGroup, "ItemGroup").Read(ProductFromBuilding, "ProductFromBuilding").Read(Output, "Output")
      .Read(CostShow, "CostShow").Ok();
}

bool TBCharacterBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(Type, "Type").Read(BaseOutFit, "BaseOutFit")
      .Read(Upgrade, "Upgrade").Read(StayPoint, "StayPoint").Read(WaitTime, "WaitTime").Read(Desc, "Desc")
      .Read(PutList, "PutList").Read(ProcessIine, "ProcessIine").Ok();
}

bool TBCharacterPrefab::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Type, "Type").Read(Prefab, "Prefab").Read(Icon, "Icon").Ok();
}

bool TBNpcBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(Desc, "Desc").Read(Type, "Type").Read(Prefab, "Prefab")
      .Read(SpeedBase, "SpeedBase").Read(ChecklistNum, "ChecklistNum").Ok();
}

bool TBCloth::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Prefab, "Prefab").Read(Icon, "Icon").Read(ClothName, "ClothName")
      .Read(Type, "Type").Read(Amount, "Amount").Ok();
}

bool TBSkinSheet::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(PrefabName, "PrefabName").Read(Texture, "Texture").Ok();
}

bool TBItemRoute::ParseDataRow(fw::RowReader& r) {
  if (!r.Read(Id, "Id").Read(MapID, "MapID").Read(Design01, "Design01").Read(TakeItemID, "TakeItemID")
           .Read(Design02, "Design02").Read(ItemTake, "ItemTake").Read(Design03, "Design03")
           .Read(ItemPut, "ItemPut").Ok())
    return false;
  // Runs after the reads because the array takes copies of the Design texts; built sooner, it
  // would hold their old values. A failed read returns before this and leaves design_ as it was.
  GeneratePropertyArray();
  return true;
}

// Keys start at 1 and positions at 0, so key 2 and index 1 both lead to Design02.
void TBItemRoute::GeneratePropertyArray() { design_ = {{{1, Design01}, {2, Design02}, {3, Design03}}}; }

std::optional<std::string> TBItemRoute::GetDesign(int key) const {
  for (const auto& [k, v] : design_)
    if (k == key) return v;
  FW_ERROR("GetDesign with invalid id '{}'.", key);
  return std::nullopt;
}

std::optional<std::string> TBItemRoute::GetDesignAt(int index) const {
  // The index is signed, so both ends are tested: -1 and 3 are refused, 0 to 2 pass.
  if (index < 0 || index >= kDesignCount) {
    FW_ERROR("GetDesignAt with invalid index '{}'.", index);
    return std::nullopt;
  }
  return design_[index].second;
}

}  // namespace game
