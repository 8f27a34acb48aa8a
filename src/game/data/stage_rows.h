/*
 * Declares the progression rows as independent structs that start with zero or empty columns and
 * are filled by ParseDataRow. A column's member type decides where it is interpreted: numbers are
 * ready after parsing, while texts holding lists or optional numbers go through the stage readers.
 * The same column name can have different types in different structs, so check the struct before
 * comparing values. TBWonder also keeps private copies of its scales for lookup by key or index.
 */
#pragma once
// Rows of the progression tables: scenes, unlock pads, building and character levels, special plays
// and wonders (plus two row types that no table file uses).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {
class RowReader;
}

namespace game {

struct TBStageBase {
  static constexpr std::string_view kTypeName = "StageBase";
  int32_t Id = 0;
  std::string SceneID;
  std::string InitialPoint;
  std::string PlayerSpawnPoint;
  std::string Name;
  int32_t Words = 0;
  std::string Icon;
  int32_t Reward = 0;
  int32_t Thief = 0;
  // A list of spawn point names. Empty items are skipped when it is split, which moves the later
  // names forward against the weights in ThiefProbability.
  std::string ThiefFlushed;
  // A list of int weights matched to the spawn points by position. They are meant to add up to 10,
  // because the draw runs from 0 to 9.
  std::string ThiefProbability;
  int32_t ThiefType = 0;
  std::string SpecialPlay;
  std::string Remark;
  int32_t Bgm = 0;
  int32_t Cash = 0;
  int32_t BigEater = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBUnlockBase {
  static constexpr std::string_view kTypeName = "UnlockBase";
  int32_t Id = 0;
  std::string Name;
  int32_t Words = 0;
  // Text here but an int in the level rows; UnlockMapId converts it.
  std::string MapID;
  std::string Position;
  int32_t UnlockType = 0;
  int32_t ForceGuide = 0;
  // Read in two ways: IsValidUnlock treats it as a plain text, where empty or "0" means no target,
  // and UnlockTargets parses it as a list of ids.
  std::string UnlockPrefab;
  std::string NextID;
  // Works only together with TypeValues: item i here is the code for item i there. Adding or
  // removing an item in one column means doing the same in the other.
  std::string FunctionType;
  std::string TypeValues;
  int32_t Cost = 0;
  std::string Icon;
  // A candidate for the customer limit, not an increment: CustomerLimit keeps the largest value
  // among the bought rows.
  int32_t GuestNum = 0;
  std::string GuestID;
  std::string Desc;
  float OfflineGain = 0;
  // The price columns are texts so that an empty one can mean no price, which an int column
  // defaulting to 0 could not tell from a price of zero.
  std::string SalmonPrice;
  std::string BeerPrice;
  std::string TipPrice;
  std::string SunbathPrice;
  std::string CustomerTips;
  std::string Archives;
  // Text here, while the stage row has an int column of the same name. GroundBillValue uses this
  // one.
  std::string BigEater;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBBuildUpgradeBase {
  static constexpr std::string_view kTypeName = "BuildUpgradeBase";
  int32_t Id = 0;
  std::string Name;
  std::string Icon;
  // The building id that FindBuildLevelRow matches, along with MapID and Level.
  int32_t CookingID = 0;
  int32_t ChasirID = 0;
  std::string BuildPrefabs;
  std::string ChairPrefabs;
  int32_t Boundary = 0;
  int32_t Level = 0;
  int32_t Cost = 0;
  int32_t CarryUpgrade = 0;
  std::string Desc;
  int32_t MapID = 0;
  std::string Effects;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBCharacterUpgradeBase {
  static constexpr std::string_view kTypeName = "CharacterUpgradeBase";
  int32_t Id = 0;
  std::string Name;
  std::string Icon;
  int32_t Type = 0;
  int32_t Level = 0;
  int32_t Carry = 0;
  float Speed = 0;
  float CookingSpeed = 0;
  float CleanSpeed = 0;
  float Fish = 0;
  int32_t Cost = 0;
  int32_t MapID = 0;
  std::string Effects;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBSpecialPlay {
  static constexpr std::string_view kTypeName = "SpecialPlay";
  int32_t Id = 0;
  std::string Describe;
  int32_t SpecialPlay = 0;
  int32_t Strage = 0;
  float CoolingTime = 0;
  float Duration = 0;
  float TimeScale = 0;
  float CookBuffScale = 0;
  float BuffScale = 0;
  float PointCoolDown = 0;
  std::string Icon;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBWonder {
  static constexpr std::string_view kTypeName = "Wonder";
  // Sizes buffScale_ and bounds GetBuffScaleAt. GeneratePropertyArray lists three pairs by hand,
  // so a higher count needs a matching pair there.
  static constexpr int kBuffScaleCount = 3;
  int32_t Id = 0;
  std::string Name;
  int32_t Words = 0;
  int32_t Strage = 0;
  float BuffScale1 = 0;
  float BuffScale2 = 0;
  float BuffScale3 = 0;
  std::string UnlockIcon;
  std::string ShowIcon;
  float Price = 0;
  bool ParseDataRow(fw::RowReader& r);

  int BuffScaleCount() const { return kBuffScaleCount; }
  // Keys 1 to 3; an unknown key or index is logged ("GetBuffScale with invalid id '7'.") and gives none.
  std::optional<float> GetBuffScale(int key) const;
  // Takes a position from 0 to 2, one less than the key of the same scale.
  std::optional<float> GetBuffScaleAt(int index) const;

 private:
  void GeneratePropertyArray();
  // Copies made by ParseDataRow; a later change to BuffScale1 to BuffScale3 does not reach them.
  // Before a successful parse the keys are 0, so GetBuffScale(1) gives none while
  // GetBuffScaleAt(0) gives 0.
  std::array<std::pair<int, float>, kBuffScaleCount> buffScale_{};
};

struct TBUpgradeBase {
  static constexpr std::string_view kTypeName = "UpgradeBase";
  int32_t Id = 0;
  std::string Icon;
  std::string TargetName;
  std::string BuildingID;
  std::string ItemID;
  int32_t Level = 0;
  int32_t Cost = 0;
  float Speed = 0;
  int32_t PutMax = 0;
  int32_t TakeMax = 0;
  float SpeedUpgrade = 0;
  int32_t CarryUpgrade = 0;
  std::string Effect;
  std::string Desc;
  int32_t MapID = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBBuild {
  static constexpr std::string_view kTypeName = "Build";
  int32_t Id = 0;
  std::string BulidName;
  std::string Uicon;
  bool ParseDataRow(fw::RowReader& r);
};

}  // namespace game
