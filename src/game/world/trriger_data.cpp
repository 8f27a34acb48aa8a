/*
 * Turns a special-play pad's record into JSON text and back, and builds the key it is stored
 * under. Writing takes the record as it is; reading starts from the defaults, fills in the members
 * found and then rejects a state or countdown that a pad could not resume from. A rejected record
 * gives none, which leaves the choice of a fresh start to the caller.
 */
#include "game/world/trriger_data.h"

#include <cmath>

#include "engine/json/json.h"
#include "engine/log.h"

namespace game {

// These names are part of the store key, so changing one would cut pads off from their saved
// records.
const char* TrrigerTypeName(TrrigerType type) {
  switch (type) {
    case TrrigerType::SingerPlay: return "SingerPlay";
    case TrrigerType::SummerPlay: return "SummerPlay";
    case TrrigerType::FirePlay: return "FirePlay";
  }
  return "SingerPlay";
}

std::string TrrigerKey(int sceneId, TrrigerType type) {
  // Scene 2 with FirePlay gives "2_Pelmora.Trriger_FirePlay".
  return std::to_string(sceneId) + "_Pelmora.Trriger_" + TrrigerTypeName(type);
}

TrrigerData DefaultTrrigerData(TrrigerType type) {
  TrrigerData d;
  d.Type = static_cast<int>(type);
  return d;
}

std::string TrrigerDataToJson(const TrrigerData& data) {
  engine::json::Json j = engine::json::Json::object();
  engine::json::WriteMember(j, "Type", data.Type);
  engine::json::WriteMember(j, "State", data.State);
  engine::json::WriteMember(j, "Count", data.Count);
  engine::json::WriteMember(j, "OfflineTimer", data.OfflineTimer);
  return engine::json::Dump(j);
}

std::optional<TrrigerData> TrrigerDataFromJson(std::string_view text, std::string_view key) {
  std::optional<engine::json::Json> j = engine::json::Parse(text, key);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    LOG_ERROR("special-play pad: the record under {} is not an object; the pad starts afresh", key);
    return std::nullopt;
  }
  TrrigerData d;
  engine::json::ReadMember(*j, "Type", d.Type);
  engine::json::ReadMember(*j, "State", d.State);
  engine::json::ReadMember(*j, "Count", d.Count);
  // A member like 1e999 reads as no number at all; it must not pass as a countdown.
  if (auto it = j->find("OfflineTimer"); it != j->end() && it->is_number()) engine::json::NumberInto(*it, d.OfflineTimer);
  else if (it != j->end()) d.OfflineTimer = NAN;
  const auto state = static_cast<TrrigerState>(d.State);
  // TS_Work is left out because the pad writes a running play as TS_COUNTDOWNSHOW; numbers outside
  // the enum fail here too.
  const bool storable = state == TrrigerState::TS_FREE || state == TrrigerState::TS_VIDEO ||
                        state == TrrigerState::TS_COUNTDOWN || state == TrrigerState::TS_COUNTDOWNSHOW;
  if (!storable) {
    LOG_ERROR("special-play pad: the record under {} holds state {}, which a pad is never stored in; the pad starts afresh",
              key, d.State);
    return std::nullopt;
  }
  // The finite test is needed besides the sign test, because NaN < 0 is false. Zero passes and
  // means that the full length is used.
  if (!std::isfinite(d.OfflineTimer) || d.OfflineTimer < 0) {
    LOG_ERROR("special-play pad: the record under {} holds a countdown that is not a time left; the pad starts afresh", key);
    return std::nullopt;
  }
  return d;
}

}  // namespace game
