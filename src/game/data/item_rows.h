/*
 * Declares one plain struct per item or character table, holding a type name, columns with zero or
 * empty defaults, and a ParseDataRow that fills them from a reader. The structs share no base
 * class and no state, so a row can be used on its own once it is parsed. TBItemRoute also keeps a
 * private keyed copy of its Design columns, and its lookups give row data only after ParseDataRow
 * has succeeded.
 */
#pragma once
// Rows of the item and character tables.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {
class RowReader;
}

namespace game {

struct TBItemBase {
  static constexpr std::string_view kTypeName = "ItemBase";
  int32_t Id = 0;
  int32_t Type = 0;
  std::string Prefab;
  int32_t Typei = 0;
  std::string Name;
  std::string ItemTake;
  std::string Desc;
  std::string Icon;
  int32_t Cost = 0;
  float Height = 0;
  int32_t ItemGroup = 0;
  std::string ProductFromBuilding;
  int32_t Output = 0;
  int32_t CostShow = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBCharacterBase {
  static constexpr std::string_view kTypeName = "CharacterBase";
  int32_t Id = 0;
  std::string Name;
  int32_t Type = 0;
  std::string BaseOutFit;
  std::string Upgrade;
  std::string StayPoint;
  float WaitTime = 0;
  std::string Desc;
  std::string PutList;
  std::string ProcessIine;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBCharacterPrefab {
  static constexpr std::string_view kTypeName = "CharacterPrefab";
  int32_t Id = 0;
  std::string Type;
  std::string Prefab;
  std::string Icon;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBNpcBase {
  static constexpr std::string_view kTypeName = "NpcBase";
  int32_t Id = 0;
  std::string Name;
  std::string Desc;
  std::string Type;
  std::string Prefab;
  float SpeedBase = 0;
  std::string ChecklistNum;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBCloth {
  static constexpr std::string_view kTypeName = "Cloth";
  int32_t Id = 0;
  std::string Prefab;
  std::string Icon;
  std::string ClothName;
  std::string Type;
  int32_t Amount = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBSkinSheet {
  static constexpr std::string_view kTypeName = "SkinSheet";
  int32_t Id = 0;
  std::string PrefabName;
  std::string Texture;
  bool ParseDataRow(fw::RowReader& r);
};

// The Design texts exist twice, as public columns and as copies in design_. Changing a public
// member after parsing does not change what GetDesign or GetDesignAt returns.
struct TBItemRoute {
  static constexpr std::string_view kTypeName = "ItemRoute";
  // Sizes design_ and bounds GetDesignAt, while GeneratePropertyArray writes its pairs out by
  // hand. Raising the count needs another pair there, or the extra entry stays at key 0 with an
  // empty text.
  static constexpr int kDesignCount = 3;
  int32_t Id = 0;
  int32_t MapID = 0;
  std::string Design01;
  int32_t TakeItemID = 0;
  std::string Design02;
  std::string ItemTake;
  std::string Design03;
  std::string ItemPut;
  bool ParseDataRow(fw::RowReader& r);

  int DesignCount() const { return kDesignCount; }
  // Keys 1 to 3; an unknown key or index is logged ("GetDesign with invalid id '7'.") and gives none.
  std::optional<std::string> GetDesign(int key) const;
  // Index 0 gives the text of key 1 and index 2 that of key 3.
  std::optional<std::string> GetDesignAt(int index) const;

 private:
  void GeneratePropertyArray();
  // Until a parse succeeds, the entries have key 0 and empty texts: GetDesign(1) gives none, but
  // GetDesignAt(0) gives an empty string.
  std::array<std::pair<int, std::string>, kDesignCount> design_{};
};

}  // namespace game
