/*
 * Reads the progression tables into their row structs, one Read per column in the order the
 * members are declared, with Ok() deciding the result. Columns that hold lists, points or optional
 * numbers are stored as plain text here and interpreted later by the stage readers. TBWonder alone
 * does work after reading: it copies its three scales into a keyed array that serves the two
 * lookups.
 */
#include "game/data/stage_rows.h"

#include "engine/log.h"
#include "framework/data_table/row_reader.h"

namespace game {

bool TBStageBase::ParseDataRow(fw::RowReader& r) {
  // ThiefFlushed and ThiefProbability are stored without comparing their lengths; DrawThiefPoint
  // copes with a mismatch when it draws.
  return r.Read(Id, "Id").Read(SceneID, "SceneID").Read(InitialPoint, "InitialPoint")
      .Read(PlayerSpawnPoint, "PlayerSpawnPoint").Read(Name, "Name").Read(Words, "Words").Read(Icon, "Icon")
      .Read(Reward, "Reward").Read(Thief, "Thief").Read(ThiefFlushed, "ThiefFlushed")
      .Read(ThiefProbability, "ThiefProbability").Read(ThiefType, "ThiefType").Read(SpecialPlay, "SpecialPlay")
      .Read(Remark, "Remark").Read(Bgm, "Bgm").Read(Cash, "Cash").Read(BigEater, "BigEater").Ok();
}

// MapID, Position and the price columns go into strings, so text that is not a number is not
// noticed at this step. It shows up later, for instance as an empty result from UnlockMapId or
// LatestPrice.
bool TBUnlockBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(Words, "Words").Read(MapID, "MapID").Read(Position, "Position")
      .Read(UnlockType, "UnlockType").Read(ForceGuide, "ForceGuide").Read(UnlockPrefab, "UnlockPrefab")
      .Read(NextID, "NextID").Read(FunctionType, "FunctionType").Read(TypeValues, "TypeValues")
      .Read(Cost, "Cost").Read(Icon, "Icon").Read(GuestNum, "GuestNum").Read(GuestID, "GuestID")
      .Read(Desc, "Desc").Read(OfflineGain, "OfflineGain").Read(SalmonPrice, "SalmonPrice")
      .Read(BeerPrice, "BeerPrice").Read(TipPrice, "TipPrice").Read(SunbathPrice, "SunbathPrice")
      .Read(CustomerTips, "CustomerTips").Read(Archives, "Archives").Read(BigEater, "BigEater").Ok();
}

// MapID, CookingID and Level together form the key that FindBuildLevelRow searches by; Id plays no
// part in that search.
bool TBBuildUpgradeBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(Icon, "Icon").Read(CookingID, "CookingID")
      .Read(ChasirID, "ChasirID").Read(BuildPrefabs, "BuildPrefabs").Read(ChairPrefabs, "ChairPrefabs")
      .Read(Boundary, "Boundary").Read(Level, "Level").Read(Cost, "Cost").Read(CarryUpgrade, "CarryUpgrade")
      .Read(Desc, "Desc").Read(MapID, "MapID").Read(Effects, "Effects").Ok();
}

// FindCharacterLevelRow identifies a row by MapID, Type and Level, so those three columns should
// be unique as a set for the search to have one answer.
bool TBCharacterUpgradeBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(Icon, "Icon").Read(Type, "Type").Read(Level, "Level")
      .Read(Carry, "Carry").Read(Speed, "Speed").Read(CookingSpeed, "CookingSpeed").Read(CleanSpeed, "CleanSpeed")
      .Read(Fish, "Fish").Read(Cost, "Cost").Read(MapID, "MapID").Read(Effects, "Effects").Ok();
}

bool TBSpecialPlay::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Describe, "Describe").Read(SpecialPlay, "SpecialPlay").Read(Strage, "Strage")
      .Read(CoolingTime, "CoolingTime").Read(Duration, "Duration").Read(TimeScale, "TimeScale")
      .Read(CookBuffScale, "CookBuffScale").Read(BuffScale, "BuffScale").Read(PointCoolDown, "PointCoolDown")
      .Read(Icon, "Icon").Ok();
}

bool TBWonder::ParseDataRow(fw::RowReader& r) {
  if (!r.Read(Id, "Id").Read(Name, "Name").Read(Words, "Words").Read(Strage, "Strage")
           .Read(BuffScale1, "BuffScale1").Read(BuffScale2, "BuffScale2").Read(BuffScale3, "BuffScale3")
           .Read(UnlockIcon, "UnlockIcon").Read(ShowIcon, "ShowIcon").Read(Price, "Price").Ok())
    return false;
  // The array holds copies, so it can be built only once the BuffScale columns are filled. When
  // the read fails, the function has already returned and buffScale_ keeps its former contents.
  GeneratePropertyArray();
  return true;
}

// For scales 1.5, 2 and 3 the entries become (1, 1.5), (2, 2) and (3, 3), so key 1 and index 0
// both give 1.5.
void TBWonder::GeneratePropertyArray() { buffScale_ = {{{1, BuffScale1}, {2, BuffScale2}, {3, BuffScale3}}}; }

std::optional<float> TBWonder::GetBuffScale(int key) const {
  // Compares the stored keys instead of computing a position, so the lookup does not depend on
  // keys being consecutive.
  for (const auto& [k, v] : buffScale_)
    if (k == key) return v;
  FW_ERROR("GetBuffScale with invalid id '{}'.", key);
  return std::nullopt;
}

std::optional<float> TBWonder::GetBuffScaleAt(int index) const {
  // Must come before the array access, which checks nothing itself: index 3 is one past the end,
  // and a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= kBuffScaleCount) {
    FW_ERROR("GetBuffScaleAt with invalid index '{}'.", index);
    return std::nullopt;
  }
  return buffScale_[index].second;
}

bool TBUpgradeBase::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Icon, "Icon").Read(TargetName, "TargetName").Read(BuildingID, "BuildingID")
      .Read(ItemID, "ItemID").Read(Level, "Level").Read(Cost, "Cost").Read(Speed, "Speed").Read(PutMax, "PutMax")
      .Read(TakeMax, "TakeMax").Read(SpeedUpgrade, "SpeedUpgrade").Read(CarryUpgrade, "CarryUpgrade")
      .Read(Effect, "Effect").Read(Desc, "Desc").Read(MapID, "MapID").Ok();
}

bool TBBuild::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(BulidName, "BulidName").Read(Uicon, "Uicon").Ok();
}

}  // namespace game
