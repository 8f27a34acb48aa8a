#pragma once
// The special-play pad's kinds, states and its stored record (one per scene and pad type).
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class TrrigerType { SingerPlay = 0, SummerPlay = 1, FirePlay = 2 };

enum class TrrigerState {
  TS_Lock = 0,
  TS_FREE = 1,           // usable for free
  TS_VIDEO = 2,          // usable after a rewarded video
  TS_Work = 3,           // its play runs
  TS_COUNTDOWN = 4,      // visible cool-down
  TS_COUNTDOWNSHOW = 5,  // hidden pause
};

struct TrrigerData {
  int Type = 0;
  int State = static_cast<int>(TrrigerState::TS_FREE);
  int Count = 0;
  float OfflineTimer = 0;  // seconds left of a countdown when stored; 0 = none
};

const char* TrrigerTypeName(TrrigerType type);
// scene id + "_Pelmora.Trriger_" + the type's name.
std::string TrrigerKey(int sceneId, TrrigerType type);
TrrigerData DefaultTrrigerData(TrrigerType type);
std::string TrrigerDataToJson(const TrrigerData& data);
// The stored record, or none (logged, naming `key`) when it is unreadable, its state is not one a
// pad can be stored in (1, 2, 4, 5) or its countdown is negative or not a number. Empty text is
// none without a log line.
std::optional<TrrigerData> TrrigerDataFromJson(std::string_view text, std::string_view key);

}  // namespace game
