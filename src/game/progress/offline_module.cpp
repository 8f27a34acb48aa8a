/*
 * Works out the cash that scenes earn while they are not played and holds it in award_ until it is
 * collected. Init turns the stored stamps and awards into starting amounts, Update adds to the
 * unlocked scenes other than the current one about once a minute, and ReceiveAward pays a scene
 * out. data_ is the image of the stored record and award_ the running state, which Save copies
 * into it. Outside values come through small private readers in which a hook set in links_ wins
 * over the real source, so hooks and store must be set before Init.
 */
#include "game/progress/offline_module.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/json/stored_record.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/frame/game_entry.h"
#include "game/frame/game.h"
#include "game/frame/procedures.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/revenue_plus_module.h"

namespace game {

namespace json = engine::json;

json::Json OfflineData::ToJson() const {
  json::Json j = json::Json::object();
  json::Json stamps = json::Json::object();
  for (const auto& [scene, stamp] : OfflineTimeDic) stamps[json::IntKey(scene)] = stamp;
  j["OfflineTimeDic"] = std::move(stamps);
  json::WriteMember(j, "OffLineAward", OffLineAward);
  return j;
}

std::optional<OfflineData> OfflineData::FromJson(const json::Json& j) {
  if (!j.is_object()) return std::nullopt;
  OfflineData d;
  // An absent or null member counts as empty, but a single key that is not an integer or a stamp
  // that is not a whole number rejects the record.
  if (auto it = j.find("OfflineTimeDic"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) return std::nullopt;
    for (const auto& [k, v] : it->items()) {
      std::optional<int> scene = json::ParseIntKey(k);
      std::int64_t seconds = 0;
      if (!scene || !v.is_number_integer() || !json::NumberInto(v, seconds)) return std::nullopt;
      d.OfflineTimeDic[*scene] = seconds;
    }
  }
  if (auto it = j.find("OffLineAward"); it != j.end() && !it->is_null()) {
    if (!json::FromJson(*it, d.OffLineAward)) return std::nullopt;
  }
  return d;
}

engine::SettingsStore* OfflineModule::Store() const {
  // A store given through SetStore wins over the setting component's; the result is null when
  // there is neither, and callers must check.
  if (store_ != nullptr) return store_;
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting != nullptr ? setting->Store() : nullptr;
}

std::vector<int> OfflineModule::UnlockedScenes() const {
  if (links_.unlockedScenes) return links_.unlockedScenes();
  return Global::Instance().GetUnlockSceneList();
}

int OfflineModule::CurrentSceneId() const {
  if (links_.currentSceneId) return links_.currentSceneId();
  return Global::Instance().CurrentSceneId();
}

std::optional<float> OfflineModule::LastOfflineGain(int sceneId, bool current) const {
  if (links_.lastOfflineGain) return links_.lastOfflineGain(sceneId, current);
  const TBUnlockBase* row = nullptr;
  Game* game = CurrentGame();
  // The running record may hold purchases that are not stored yet, so it is preferred for the
  // current scene. With no running game even the current scene is read from the store.
  if (current && game != nullptr && game->CurrentLockingData) {
    row = game->CurrentLockingData->GetLastUnlockBase();
  } else {
    std::optional<LockingData> record = Global::Instance().LoadRecord<LockingData>(LockingData::StoreKey(sceneId));
    if (!record) return std::nullopt;
    row = record->GetLastUnlockBase();
  }
  // Nothing bought, or a last bought id without a table row, means "no gain known", which is kept
  // apart from a gain of 0.
  if (row == nullptr) return std::nullopt;
  return row->OfflineGain;
}

float OfflineModule::OfflineAdditive(int sceneId) const {
  if (links_.offlineAdditive) return links_.offlineAdditive(sceneId);
  return RevenuePlusModule::Instance().GetOfflineAdditive(sceneId);
}

std::int64_t OfflineModule::GetCurTime() const {
  if (links_.now) return links_.now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void OfflineModule::Init() {
  data_ = OfflineData{};
  if (engine::SettingsStore* store = Store()) {
    if (std::optional<json::Json> j = json::LoadStoredRecord(*store, kStoreKey)) {
      if (std::optional<OfflineData> d = OfflineData::FromJson(*j)) {
        data_ = std::move(*d);
      } else {
        // The text was JSON but not an offline record; it is backed up before a later Write
        // replaces it under the same key.
        json::BackUpBadRecord(*store, kStoreKey, json::Dump(*j));
        FW_ERROR("offline record has the wrong shape; starting a new one");
      }
    }
  } else {
    FW_ERROR("offline earnings: no settings store; starting empty");
  }

  award_.clear();
  const int current = CurrentSceneId();
  const std::int64_t now = GetCurTime();
  // Only scenes with a stamp get an entry here; AccrualStep adds other unlocked scenes, starting
  // at 0.
  for (const auto& [scene, stamp] : data_.OfflineTimeDic) {
    std::optional<float> gain = LastOfflineGain(scene, scene == current);
    if (!gain) {
      award_[scene] = 0;
      continue;
    }
    // A clock set back gives a negative absence, which earns nothing.
    const std::int64_t elapsed = now - stamp;
    float earned = 0;
    // The integer division counts whole minutes. With a gain of 2, 59 seconds earn nothing, 150
    // seconds give 2 minutes and 4 cash, and 20000 seconds are cut to 18000, which gives 300
    // minutes and 600 cash.
    if (elapsed >= MinTime) earned = *gain * static_cast<float>(std::min<std::int64_t>(elapsed, MaxTime) / 60);
    auto stored = data_.OffLineAward.find(scene);
    const float before = stored != data_.OffLineAward.end() ? stored->second : 0.0f;
    const float cap = *gain * kMaxGains;
    // The earlier award shares the cap: with a gain of 2 the cap is 600, so 500 earned plus 200
    // from before gives 600. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    award_[scene] = std::clamp(earned + before, 0.0f, std::max(cap, 0.0f));
  }
}

void OfflineModule::Update(float /*elapseSeconds*/, float realElapseSeconds) {
  realSeconds_ += realElapseSeconds;
  if (realSeconds_ < MinTime) return;
  // The counter restarts from 0, so a single call with 130 seconds makes one step, not two.
  realSeconds_ = 0;
  AccrualStep();
}

void OfflineModule::AccrualStep() {
  const int current = CurrentSceneId();
  for (int scene : UnlockedScenes()) {
    auto it = award_.find(scene);
    // The first step that meets a scene only creates its entry; earning starts with the next one.
    if (it == award_.end()) {
      award_[scene] = 0;
      continue;
    }
    if (scene == current) continue;
    std::optional<float> gain = LastOfflineGain(scene, false);
    if (!gain) continue;
    // The cap is tested before the addition, so one step may pass it.
    if (it->second <= *gain * kMaxGains) it->second += *gain * OfflineAdditive(scene);
  }
}

void OfflineModule::Save() {
  data_.OffLineAward = award_;
  const std::int64_t now = GetCurTime();
  // Stamps and awards must be stored together: a new award beside an old stamp would make the next
  // Init count the same time twice.
  for (int scene : UnlockedScenes()) data_.OfflineTimeDic[scene] = now;
  Write();
}

void OfflineModule::Write() {
  engine::SettingsStore* store = Store();
  if (store == nullptr) {
    FW_ERROR("offline record not saved: no settings store");
    return;
  }
  store->SetString(kStoreKey, json::Dump(data_.ToJson()));
  store->Save();
}

float OfflineModule::GetSceneOfflineAward(int sceneId) const {
  auto it = award_.find(sceneId);
  return it != award_.end() ? it->second : 0.0f;
}

int OfflineModule::ReceiveAward(int sceneId) {
  auto it = award_.find(sceneId);
  if (it == award_.end()) return 0;
  const float award = it->second;
  it->second = 0;
  // Taken is taken: the record learns it at once (the other scenes keep what was last saved), so a
  // game that ends before the next save cannot pay this award again.
  data_.OffLineAward[sceneId] = 0;
  // The stamp moves as well, or the next Init would earn the time before this payout again.
  data_.OfflineTimeDic[sceneId] = GetCurTime();
  Write();
  // Converting a float outside the int range is undefined, so such values are caught first. The
  // negated test also catches NaN, which gives 0, as do values at or below the int minimum; too
  // large ones give the int maximum. As a float that maximum rounds up to 2147483648, hence >=.
  if (!(award > static_cast<float>(std::numeric_limits<int>::min())) ||
      award >= static_cast<float>(std::numeric_limits<int>::max()))
    return award > 0 ? std::numeric_limits<int>::max() : 0;
  return static_cast<int>(award);  // toward zero
}

}  // namespace game
