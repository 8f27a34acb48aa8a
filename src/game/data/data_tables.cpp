/*
 * Registers the row types with the table service and builds the asset path of a table. More types
 * are registered than kStartupDataTables loads: TBUpgradeBase, TBBuild, TBItemRoute, TBTakeAway
 * and TBQuest have no entry there.
 */
#include "game/data/data_tables.h"

#include "framework/data_table/data_table_service.h"
#include "game/data/activity_rows.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"
#include "game/data/text_rows.h"

namespace game {

void RegisterDataRowTypes(fw::DataTableService& s) {
  s.RegisterRowType<TBStageBase>();
  s.RegisterRowType<TBUnlockBase>();
  s.RegisterRowType<TBBuildUpgradeBase>();
  s.RegisterRowType<TBCharacterUpgradeBase>();
  s.RegisterRowType<TBSpecialPlay>();
  s.RegisterRowType<TBWonder>();
  s.RegisterRowType<TBUpgradeBase>();
  s.RegisterRowType<TBBuild>();
  s.RegisterRowType<TBItemBase>();
  s.RegisterRowType<TBCharacterBase>();
  s.RegisterRowType<TBCharacterPrefab>();
  s.RegisterRowType<TBNpcBase>();
  s.RegisterRowType<TBCloth>();
  s.RegisterRowType<TBSkinSheet>();
  s.RegisterRowType<TBItemRoute>();
  s.RegisterRowType<TBDance>();
  s.RegisterRowType<TBFishing>();
  s.RegisterRowType<TBLocus>();
  s.RegisterRowType<TBMakewine>();
  s.RegisterRowType<TBPriceTag>();
  s.RegisterRowType<TBSteer>();
  s.RegisterRowType<TBTakeAway>();
  s.RegisterRowType<TBQuest>();
  s.RegisterRowType<TBWords>();
  s.RegisterRowType<TBAudio>();
  s.RegisterRowType<TBConst>();
  s.RegisterRowType<TBEntry>();
  s.RegisterRowType<TBEvaluate>();
  // The lower-case "a" matches the "archives" entry in kStartupDataTables, so a rename has to
  // cover both.
  s.RegisterRowType<TBarchives>();
}

// The name goes into the path unchanged, letter case included. It is copied to a string first
// because a literal and a string_view cannot be joined with +.
std::string DataTableAssetPath(std::string_view name, bool fromBytes) {
  return "Assets/GameAssets/Configs/Tables/" + std::string(name) + (fromBytes ? ".bytes" : ".txt");
}

}  // namespace game
