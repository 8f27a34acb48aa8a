/*
 * Reads and writes the clock through the profile's cached settings, checking for a store before
 * each access; without one, reads fall back to day and 0 seconds, and writes do nothing.
 */
#include "game/world/day_and_night_store.h"

#include <string>

#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "game/progress/global.h"
#include "game/world/day_and_night_controller.h"

namespace game {

namespace {
// The profile's store; null (logged) while the profile has none, so nothing pretends to be saved.
Global* Profile() {
  Global& g = Global::Instance();
  if (g.Store()) return &g;
  LOG_ERROR("day and night: the profile has no settings store; the clock is neither read nor saved");
  return nullptr;
}
// Scene 3 gives "DayAndNight3", so each scene keeps its own half, while the elapsed time has one
// key for them all.
std::string DayKey(int sceneId) { return kDayAndNightKey + std::to_string(sceneId); }
}  // namespace

bool DayAndNightStore::ReadIsDay(int sceneId) {
  Global* g = Profile();
  return g ? g->GetBoolCache(DayKey(sceneId), true) : true;
}

int DayAndNightStore::ReadDuration() {
  Global* g = Profile();
  int seconds = g ? g->GetIntCache(kDayAndNightTimeKey, 0) : 0;
  // Callers can count on 0 or more: a stored -5 is logged and read as 0.
  if (seconds >= 0) return seconds;
  LOG_ERROR("day and night: stored elapsed time {} is negative; the half starts afresh", seconds);
  return 0;
}

void DayAndNightStore::Write(int sceneId, bool isDay, int wholeSeconds) {
  Global* g = Profile();
  if (!g) return;
  engine::SaveBatch batch(*g->Store());  // both values in one commit
  g->SetBoolCache(DayKey(sceneId), isDay);
  g->SetIntCache(kDayAndNightTimeKey, wholeSeconds);
}

}  // namespace game
