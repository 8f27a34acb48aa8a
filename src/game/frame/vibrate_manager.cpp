/*
 * Plays haptics only while an in-memory switch is on, and keeps that switch in the settings store.
 * The manager lives in a slot of the current GameContext and is made on first use. Vibration
 * counts as on until Init reads the stored value, so Init belongs before the first pulse.
 */
#include "game/frame/vibrate_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "kit/haptics/haptics.h"

namespace game {

namespace {
engine::SettingsStore* SettingsStore() {
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting ? setting->Store() : nullptr;
}
}  // namespace

std::unique_ptr<VibrateManager>& VibrateManager::Slot() { return GameContext::Current<std::unique_ptr<VibrateManager>>(); }

VibrateManager& VibrateManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new VibrateManager());
  return *slot;
}

void VibrateManager::ResetForTests() { Slot().reset(); }

void VibrateManager::Init() {
  engine::SettingsStore* store = SettingsStore();
  _vibrate = store ? store->GetBool(kStoreKey, true) : true;
}

void VibrateManager::SetVibrate(bool on) {
  // Set before the store is looked for, so the switch holds for this run even when it cannot be
  // kept.
  _vibrate = on;
  engine::SettingsStore* store = SettingsStore();
  if (!store) {
    LOG_ERROR("no settings store: the vibration switch is not kept");
    return;
  }
  store->SetBool(kStoreKey, on);
  store->Save();
}

void VibrateManager::HapticVibrate(VibrateType type) {
  // Without a current engine the pulse is dropped silently.
  if (_vibrate && engine::Engine::HasCurrent()) kit::Haptics::Current().Play(static_cast<int>(type));
}

void VibrateManager::SimpleVibrate() {
  if (_vibrate && engine::Engine::HasCurrent()) kit::Haptics::Current().Vibrate();
}

}  // namespace game
