#include "game/world/day_and_night_store.h"

#include <string>

#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/frame/game_entry.h"
#include "game/world/day_and_night_controller.h"

namespace game {

namespace {
engine::SettingsStore* Store() {
  fw::SettingComponent* setting = GameEntry::Setting();
  engine::SettingsStore* store = setting ? setting->Store() : nullptr;
  if (!store) LOG_ERROR("day and night: the settings store is not open");
  return store;
}
std::string DayKey(int sceneId) { return kDayAndNightKey + std::to_string(sceneId); }
}  // namespace

bool DayAndNightStore::ReadIsDay(int sceneId) {
  engine::SettingsStore* store = Store();
  return store ? store->GetBool(DayKey(sceneId), true) : true;
}

int DayAndNightStore::ReadDuration() {
  engine::SettingsStore* store = Store();
  int seconds = store ? store->GetInt(kDayAndNightTimeKey, 0) : 0;
  if (seconds >= 0) return seconds;
  LOG_ERROR("day and night: stored elapsed time {} is negative; the half starts afresh", seconds);
  return 0;
}

void DayAndNightStore::Write(int sceneId, bool isDay, int wholeSeconds) {
  engine::SettingsStore* store = Store();
  if (!store) return;
  store->SetBool(DayKey(sceneId), isDay);
  store->SetInt(kDayAndNightTimeKey, wholeSeconds);
  if (store->Save() != engine::StoreStatus::Ok) LOG_ERROR("day and night: saving the clock failed; kept for the next save");
}

}  // namespace game
