/*
 * Holds one plain struct per table, with a default for every column and a ParseDataRow that fills
 * it. kTypeName is the struct's name without the TB prefix. Columns packed with several values
 * stay strings here and are taken apart by the readers.
 */
#pragma once
// Rows of the side-activity tables and the tutorial points (plus two row types no table file uses).
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {
class RowReader;
}

namespace game {

struct TBDance {
  static constexpr std::string_view kTypeName = "Dance";
  int32_t Id = 0;
  float CursorSpeed = 0;
  // A percentage: TargetMarkFraction divides it by 100, so 65 becomes 0.65.
  float TriggerPoint = 0;
  std::string Fault;
  std::string Ordinary;
  std::string Perfect;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBFishing {
  static constexpr std::string_view kTypeName = "Fishing";
  int32_t Id = 0;
  int32_t OutId = 0;
  // Compared with the pier's building type to choose which fish a pier offers.
  int32_t OutputsGrouped = 0;
  float FishUpSpeed = 0;
  int32_t Time = 0;
  // A share relative to the other rows of the same group, so a group need not add up to 100.
  float Weight = 0;
  int32_t Mark = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBLocus {
  static constexpr std::string_view kTypeName = "Locus";
  int32_t Id = 0;
  int32_t StartupID = 0;
  std::string Prefab;
  // FindLocusRow matches this against the scene id.
  int32_t Strage = 0;
  int32_t CoolDown = 0;
  int32_t Warning = 0;
  int32_t NotThief = 0;
  int32_t SoundWave = 0;
  // "min|max" for the size of a wave, with max included.
  std::string Refresh;
  std::string StartPoint;
  std::string DefensePoint;
  std::string AttackPoint;
  std::string IconOne;
  std::string IconTwo;
  std::string SteerPoint;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBMakewine {
  static constexpr std::string_view kTypeName = "Makewine";
  int32_t Id = 0;
  // Item, ItemMin and ItemMax are parallel "|" lists: the second entry of each belongs to the same
  // item.
  std::string Item;
  std::string ItemMin;
  std::string ItemMax;
  // Read as a float; WineTimeLimit turns it into whole seconds.
  float Cdtime = 0;
  int32_t OutputTime = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBPriceTag {
  static constexpr std::string_view kTypeName = "PriceTag";
  int32_t Id = 0;
  std::string PrefabsName;
  // A "|" list of ints; entries that do not parse are dropped when it is read.
  std::string Bulid;
  int32_t Scene = 0;
  std::string Price;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBSteer {
  static constexpr std::string_view kTypeName = "Steer";
  int32_t Id = 0;
  std::string SteerName;
  // "x|y|z" as text.
  std::string Coordinate;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBTakeAway {
  static constexpr std::string_view kTypeName = "TakeAway";
  int32_t Id = 0;
  std::string Item;
  std::string ItemMin;
  std::string ItemMax;
  int32_t TimeLimit = 0;
  int32_t BonusTime = 0;
  int32_t TipsValue = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBQuest {
  static constexpr std::string_view kTypeName = "Quest";
  int32_t Id = 0;
  int32_t QuestType = 0;
  std::string QuestTarget;
  int32_t TargetPoint = 0;
  int32_t QuestNum = 0;
  std::string QuestTitle;
  std::string QuestIcon;
  std::string Reward;
  int32_t RewardType = 0;
  std::string NextQuest;
  std::string AdButton;
  int32_t Groups = 0;
  bool ParseDataRow(fw::RowReader& r);
};

}  // namespace game
