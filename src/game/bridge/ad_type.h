#pragma once
// Where a rewarded video was asked for; reported to analytics as "adPoint".
#include <string>

namespace game {

enum class ADType : int {
  RichManTip = 10001,
  GetBigFish = 10002,
  MakeWine = 10003,
  ClickInvestigation = 10004,
  StaffLvUp = 10005,
  BuildingLvUp = 10006,
  WineTime = 10007,
  UnlockSkin = 10008,
  SummerPlay = 10009,
  SingerPlay = 10010,
  FirePlay = 10011,
  OfflineAwardOne = 10012,
  OfflineAwardTwo = 10013,
  BigEater = 10014,
  Insecticide = 10015,
  SonicWave = 10016,
};

inline int ToInt(ADType type) { return static_cast<int>(type); }
// The placement's name for logs ("GetBigFish"); a value outside the list gives its number.
std::string ToString(ADType type);

// Loading milestones reported by the step event.
enum class GameStep : int {
  GS_LOADING_0 = 10006,
  GS_LOADING_100 = 10007,
  GS_ENTER_MAIN_UI = 10008,
};

}  // namespace game
