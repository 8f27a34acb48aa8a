/*
 * Keeps a current and a permanent copy of three multipliers and writes the offline one to the
 * settings store under a key per scene. Init has to run first at scene entry, because it picks the
 * scene whose key later offline changes use. It resets only the values in memory, so
 * GetOfflineAdditive still finds what was stored.
 */
#include "game/progress/revenue_plus_module.h"

#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/frame/game_entry.h"

namespace game {

engine::SettingsStore* RevenuePlusModule::Store() const {
  if (store_ != nullptr) return store_;
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting != nullptr ? setting->Store() : nullptr;
}

std::string RevenuePlusModule::StoreKey(int sceneId) { return "PlayerAdd" + std::to_string(sceneId); }

void RevenuePlusModule::Init(int sceneId) {
  sceneId_ = sceneId;
  FoodAdditive = OfflineAdditive = BuildingAdditive = 1;
  permanentFood_ = permanentOffline_ = permanentBuilding_ = 1;
}

void RevenuePlusModule::RefreshFoodAdditive(float add) {
  FoodAdditive += add;
  permanentFood_ += add;
}

void RevenuePlusModule::RefreshOutlineAdditive(float add) {
  OfflineAdditive += add;
  permanentOffline_ += add;
  engine::SettingsStore* store = Store();
  // Both offline values have already changed here, so without a store the change lasts only in
  // memory.
  if (store == nullptr) {
    FW_ERROR("offline multiplier of scene {} not stored: no settings store", sceneId_);
    return;
  }
  store->SetFloat(StoreKey(sceneId_), OfflineAdditive);
  store->Save();
}

// Subtracts, so a larger add gives a smaller multiplier: from 1, an add of 0.25 leaves 0.75.
void RevenuePlusModule::RefreshBuildAdditive(float add) {
  BuildingAdditive -= add;
  permanentBuilding_ -= add;
}

void RevenuePlusModule::RestoreNormalAddditive() {
  FoodAdditive = permanentFood_;
  OfflineAdditive = permanentOffline_;
  BuildingAdditive = permanentBuilding_;
}

float RevenuePlusModule::GetOfflineAdditive(int sceneId) const {
  engine::SettingsStore* store = Store();
  return store != nullptr ? store->GetFloat(StoreKey(sceneId), 1.0f) : 1.0f;
}

}  // namespace game
