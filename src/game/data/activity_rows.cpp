/*
 * Fills the activity row structs from a table row, one chained read per column. The chains follow
 * the order in which the structs declare their members, and each ends in Ok(), whose single answer
 * stands for the whole row. Lists, ranges and points are stored as plain text.
 */
#include "game/data/activity_rows.h"

#include "framework/data_table/row_reader.h"

namespace game {

bool TBDance::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(CursorSpeed, "CursorSpeed").Read(TriggerPoint, "TriggerPoint").Read(Fault, "Fault")
      .Read(Ordinary, "Ordinary").Read(Perfect, "Perfect").Ok();
}

bool TBFishing::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(OutId, "OutId").Read(OutputsGrouped, "OutputsGrouped")
      .Read(FishUpSpeed, "FishUpSpeed").Read(Time, "Time").Read(Weight, "Weight").Read(Mark, "Mark").Ok();
}

// Refresh is kept as text, so a malformed range shows up only when DrawWaveSize parses it, not
// while the table loads.
bool TBLocus::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(StartupID, "StartupID").Read(Prefab, "Prefab").Read(Strage, "Strage")
      .Read(CoolDown, "CoolDown").Read(Warning, "Warning").Read(NotThief, "NotThief").Read(SoundWave, "SoundWave")
      .Read(Refresh, "Refresh").Read(StartPoint, "StartPoint").Read(DefensePoint, "DefensePoint")
      .Read(AttackPoint, "AttackPoint").Read(IconOne, "IconOne").Read(IconTwo, "IconTwo")
      .Read(SteerPoint, "SteerPoint").Ok();
}

// The three item lists are not compared here; DrawWineOrder checks that they pair up.
bool TBMakewine::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Item, "Item").Read(ItemMin, "ItemMin").Read(ItemMax, "ItemMax")
      .Read(Cdtime, "Cdtime").Read(OutputTime, "OutputTime").Ok();
}

// Bulid and Price are split into ints later, by RequiredBuildings and PriceItemIds.
bool TBPriceTag::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(PrefabsName, "PrefabsName").Read(Bulid, "Bulid").Read(Scene, "Scene")
      .Read(Price, "Price").Ok();
}

// SteerPoint parses Coordinate on demand and gives no point when it is not three floats.
bool TBSteer::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(SteerName, "SteerName").Read(Coordinate, "Coordinate").Ok();
}

bool TBTakeAway::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Item, "Item").Read(ItemMin, "ItemMin").Read(ItemMax, "ItemMax")
      .Read(TimeLimit, "TimeLimit").Read(BonusTime, "BonusTime").Read(TipsValue, "TipsValue").Ok();
}

bool TBQuest::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(QuestType, "QuestType").Read(QuestTarget, "QuestTarget")
      .Read(TargetPoint, "TargetPoint").Read(QuestNum, "QuestNum").Read(QuestTitle, "QuestTitle")
      .Read(QuestIcon, "QuestIcon").Read(Reward, "Reward").Read(RewardType, "RewardType")
      .Read(NextQuest, "NextQuest").Read(AdButton, "AdButton").Read(Groups, "Groups").Ok();
}

}  // namespace game
