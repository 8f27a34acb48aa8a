#pragma once
// The game's row types, registered with the table service, and the tables read at start.
#include <array>
#include <string>
#include <string_view>

namespace fw {
class DataTableService;
}

namespace game {

// Registers all 29 row types under their table names.
void RegisterDataRowTypes(fw::DataTableService& service);

struct StartupDataTable {
  std::string_view name;     // table name, also the file name
  std::string_view rowType;  // "TB" + name
};
// The tables the preload step reads, in load order.
inline constexpr std::array<StartupDataTable, 24> kStartupDataTables{{
    {"ItemBase", "TBItemBase"},       {"CharacterBase", "TBCharacterBase"},
    {"CharacterUpgradeBase", "TBCharacterUpgradeBase"}, {"CharacterPrefab", "TBCharacterPrefab"},
    {"StageBase", "TBStageBase"},     {"UnlockBase", "TBUnlockBase"},
    {"NpcBase", "TBNpcBase"},         {"Cloth", "TBCloth"},
    {"Fishing", "TBFishing"},         {"BuildUpgradeBase", "TBBuildUpgradeBase"},
    {"Const", "TBConst"},             {"Audio", "TBAudio"},
    {"Makewine", "TBMakewine"},       {"PriceTag", "TBPriceTag"},
    {"Steer", "TBSteer"},             {"SpecialPlay", "TBSpecialPlay"},
    {"Wonder", "TBWonder"},           {"SkinSheet", "TBSkinSheet"},
    {"Words", "TBWords"},             {"Dance", "TBDance"},
    {"Locus", "TBLocus"},             {"archives", "TBarchives"},
    {"Entry", "TBEntry"},             {"Evaluate", "TBEvaluate"},
}};

// "Assets/GameAssets/Configs/Tables/<name>.txt" (".bytes" with the flag).
std::string DataTableAssetPath(std::string_view name, bool fromBytes = false);

}  // namespace game
