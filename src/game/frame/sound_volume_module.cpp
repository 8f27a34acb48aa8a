/*
 * Plays sounds by table id and keeps two volumes as a JSON record in the settings store. Init
 * loads the record, then a one-shot timer starts the stage music and pushes both volumes to their
 * sound groups. PlayStageMusic turns a scene id into an Audio id, which PlaySound turns into an
 * asset. SetMusic and SetSound change only the record; what is heard changes through
 * SetSoundVolume. Services are fetched at each use and may be null.
 */
#include "game/frame/sound_volume_module.h"

#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/text/number_parse.h"
#include "framework/data_table_hook.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/sound_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/timer_manager.h"

namespace game {

namespace {
engine::SettingsStore* SettingsStore() {
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting ? setting->Store() : nullptr;
}

// False means the key is present but its value is no usable number; a missing key counts as
// success.
bool ReadVolume(const engine::json::Json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // keeps its default
  return engine::json::NumberInto(*it, out);
}
}  // namespace

void SoundVolumeModule::Init(int sceneId) {
  // Called for its side effect: it refreshes data_, which the timer callback reads when it fires,
  // so a volume changed during the wait is the one applied.
  GetData();
  // A scene left within the second must not start the old scene's music on top of the new one.
  if (_musicTimer) TimerManager::Instance().CancelTimer(_musicTimer);
  _musicTimer = TimerManager::Instance().AddTimer(1, 1, 1, [this, sceneId] {
    // The timer is spent once it fires; 0 marks that no start is pending.
    _musicTimer = 0;
    _bgmId = PlayStageMusic(sceneId, 0);
    SetSoundVolume("Bgm", data_.BgmVolume);
    SetSoundVolume("Scene", data_.SoundVolume);
  });
}

SoundData SoundVolumeModule::GetData() {
  engine::SettingsStore* store = SettingsStore();
  std::string text = store ? store->GetString(kStoreKey, "") : "";
  if (text.empty()) return data_;
  // Reading into a fresh record keeps data_ whole when the second field turns out bad. A missing
  // field takes the default, not the volume in use: {"BgmVolume":0.3} gives 0.3 and 0.7.
  SoundData read;
  auto j = engine::json::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !ReadVolume(j, "BgmVolume", read.BgmVolume) ||
      !ReadVolume(j, "SoundVolume", read.SoundVolume)) {
    LOG_ERROR("stored '{}' is not a volume record ('{}'); the volumes in use stay", kStoreKey, text);
    return data_;
  }
  data_ = read;
  return data_;
}

void SoundVolumeModule::SetSoundVolume(const std::string& group, float volume) {
  fw::SoundService* sound = GameEntry::Sound();
  if (sound && sound->HasSoundGroup(group)) sound->SetGroupVolume(group, volume);
}

void SoundVolumeModule::Store() {
  engine::SettingsStore* store = SettingsStore();
  if (!store) {
    LOG_ERROR("no settings store: the volumes are not kept");
    return;
  }
  engine::json::Json j;
  j["BgmVolume"] = engine::json::Float(data_.BgmVolume);
  j["SoundVolume"] = engine::json::Float(data_.SoundVolume);
  store->SetString(kStoreKey, engine::json::Dump(j));
  store->Save();
}

void SoundVolumeModule::SetMusic(float volume) {
  data_.BgmVolume = volume;
  Store();
}

void SoundVolumeModule::SetSound(float volume) {
  data_.SoundVolume = volume;
  Store();
}

int SoundVolumeModule::PlaySound(int id, const std::string& group, bool loop, float fadeInSeconds) {
  fw::DataTableHook* tables = GameEntry::DataTable();
  std::string name;
  if (!tables || !tables->TryGetCell("Audio", id, "AudioName", name)) return -1;
  fw::SoundService* sound = GameEntry::Sound();
  if (!sound) return -1;
  return sound->PlaySound(AssetUtility::GetSoundAsset(name), group, {.loop = loop, .fadeInSeconds = fadeInSeconds});
}

int SoundVolumeModule::PlayStageMusic(int sceneId, float fadeIn) {
  fw::DataTableHook* tables = GameEntry::DataTable();
  std::string bgm;
  if (!tables || !tables->TryGetCell("StageBase", sceneId, "Bgm", bgm)) return -1;
  // The Bgm cell holds an Audio id as text; text that is no integer yields -1 and no music.
  std::optional<int> id = engine::ParseInt(bgm);
  return id ? PlaySound(*id, "Bgm", true, fadeIn) : -1;
}

void SoundVolumeModule::PlaySceneSound(int sceneId) {
  // -1 means no music was started. The old serial id must be used here, before the next line
  // overwrites it.
  if (_bgmId != -1)
    if (fw::SoundService* sound = GameEntry::Sound()) sound->StopSound(_bgmId, 1.0f);
  _bgmId = PlayStageMusic(sceneId, 1.0f);
}

void SoundVolumeModule::StopSound(int serialId) {
  if (fw::SoundService* sound = GameEntry::Sound()) sound->StopSound(serialId);
}

void SoundVolumeModule::StopAllSound() {
  fw::SoundService* sound = GameEntry::Sound();
  if (!sound) return;
  sound->StopAllLoadedSounds();
  // Sounds whose assets are still loading are stopped separately, as the call above covers loaded
  // ones.
  sound->StopAllLoadingSounds();
}

}  // namespace game
