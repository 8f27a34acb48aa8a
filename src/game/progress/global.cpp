/*
 * Holds the player's progress in memory and mirrors it to the settings store. Link has to supply
 * the store before Init, which loads the fields and refuses to start without one. From then on a
 * change updates the member and goes through a typed cache setter that writes and saves, or only
 * marks the save while a batch is open. Without a store those setters do nothing and the getters
 * return the caller's default. Cash and language changes are also passed on to the host and the
 * event service.
 */
#include "game/progress/global.h"

#include <algorithm>
#include <limits>

#include "engine/json/stored_record.h"
#include "engine/log.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace {

// These strings identify the values on disk, odd spellings included. Changing one would make
// existing players read the default instead of what they had stored.
constexpr std::string_view kGuideStapeKey = "Pelmora.GuideStape";
constexpr std::string_view kVersionKey = "Pelmora.Version";
constexpr std::string_view kFirstBigFishKey = "FirstBigFish";
constexpr std::string_view kCashKey = "Pelmora.Cash";
constexpr std::string_view kFirstAddCashKey = "isFristTimeAddCash";
constexpr std::string_view kUnlockSceneKey = "Pelmora.UnlockScene";
constexpr std::string_view kCurrentSceneKey = "Pelmora.CurrentSceneId";
constexpr std::string_view kFirstMakeWineKey = "Pelmora.FirstMakeWine";
constexpr std::string_view kBigFishGuideKey = "Pelmora.FirstCookBigFish";
constexpr std::string_view kWineGuideKey = "Pelmora.WineGuideStep";
constexpr std::string_view kInvestigationGuideKey = "Pelmora.InvestigationGuideStep";
constexpr std::string_view kSkinGuideKey = "SkinGuide";
constexpr std::string_view kMeatShopKey = "Pelmora.FirstShowMeatShop";
constexpr std::string_view kChikenShopKey = "Pelmora.FirstShowChikenShop";
constexpr std::string_view kCoconutChickenKey = "Pelmora.NeedShowCoconutChicken";
constexpr std::string_view kFishTipsKey = "Pelmora.FishTipsCount";
constexpr std::string_view kLanguageKey = "Player.Languge";
constexpr std::string_view kSkinDataKey = "SkinData";
constexpr std::string_view kFishGuideKey = "FishGuide";

}  // namespace

// A null host falls back to the built-in default, so host_ is never null and its calls need no
// check. Neither pointer is owned here; both have to outlive their use by the profile.
void Global::Link(engine::SettingsStore* store, ProfileHost* host) {
  store_ = store;
  host_ = host ? host : &defaultHost_;
}

// A new player starts with the reward of the first stage.
int Global::StartingCash() const {
  if (const TBStageBase* first = Tables().Stage(1)) return first->Reward;
  LOG_ERROR("profile: no stage row 1; a new player starts with no cash");
  return 0;
}

Global::InitResult Global::Init() {
  // Tested before anything is loaded or written, so a refused start leaves the profile as it was.
  if (!store_) {
    InitResult refused;
    refused.ok = false;
    refused.error = "the player's saved game cannot be read (the settings store is not open); "
                    "the game will not start, so that nothing of it is lost";
    LOG_ERROR("profile: {}", refused.error);
    return refused;
  }
  // A wipe that reached the disk without the writes after it would leave a store with no
  // version and no cash: the whole start-up load lands as one transaction.
  StoreBatch batch = Batch();

  SetGuideStape(GetIntCache(kGuideStapeKey, 0));
  // Matches IsInGuideStape, whose limit is 10. A player who quit at step 6 gets step 0 and an
  // emptied store, while one at step 10 keeps everything. This has to precede the other reads, or
  // they would bring back values that the wipe removes. DeleteAll also drops the step just
  // written, which is harmless because a missing step reads as 0.
  if (m_GuideStape <= 9) {
    // Quitting during the tutorial restarts it from scratch.
    SetGuideStape(0);
    store_->DeleteAll();
  }

  m_IsOldPlayer = false;
  const int running = host_->RunningVersionCode();
  const int stored = GetIntCache(kVersionKey, 0);
  // A missing version reads as 0, so a new player counts as old too: stored 0 and running 1 gives
  // true. That is why the migration test below also asks whether the tutorial is over.
  m_IsOldPlayer = stored < running;
  // The larger one wins, so a stored 52 with a running code of 1 stays 52.
  m_pendingVersion = std::max(stored, running);
  // The unlock migration writes the version last, in its own transaction, so that a crash in
  // the middle of it runs it again at the next start.
  const bool migrationDue = !IsInGuideStape() && m_IsOldPlayer;
  // With stored 40, running 52 and a finished tutorial the version stays pending here, and
  // IsVersionPending reports it until CommitPendingVersion is called.
  if (!migrationDue) CommitPendingVersion();

  m_FirstBigFish = GetBoolCache(kFirstBigFishKey, true);
  // HasKey tells a balance of 0 from no balance at all: a player who spent everything keeps 0 and
  // is not given the starting reward again.
  m_Cash = HasKey(kCashKey) ? GetIntCache(kCashKey, 0) : StartingCash();
  // Corrected in memory only; the stored value is replaced at the next cash change.
  if (m_Cash < 0) {
    LOG_ERROR("profile: stored cash {} is negative; starting from 0", m_Cash);
    m_Cash = 0;
  }
  LoadUnlockScenes();
  m_CurrentSceneId = GetIntCache(kCurrentSceneKey, 1);
  // AddUnlockScene rewrites the whole record from memory, so the stored list has to be loaded
  // first. In the other order a stored list of 1 and 2 would be replaced by 1 alone.
  if (m_CurrentSceneId == 1) AddUnlockScene(1);

  m_FirstMakeWine = GetBoolCache(kFirstMakeWineKey, true);
  // The defaults in this block are the real starting values, such as step 1007 for the big fish.
  // The member initialisers differ, so these fields mean little before Init has run.
  m_BigFishGuideStep = GetIntCache(kBigFishGuideKey, 1007);
  m_WineGuideStep = GetIntCache(kWineGuideKey, 999);
  m_InvestigationGuideStep = GetIntCache(kInvestigationGuideKey, 1);
  m_SkinGuide = GetBoolCache(kSkinGuideKey, true);
  m_IsFirstShowMeatShop = GetBoolCache(kMeatShopKey, true);
  m_IsFirstShowChikenShop = GetBoolCache(kChikenShopKey, true);
  m_NeedShowCoconutChicken = GetBoolCache(kCoconutChickenKey, true);
  m_isFristTimeAddCash = GetBoolCache(kFirstAddCashKey, true);
  m_FishTipsCount = GetIntCache(kFishTipsKey, 3);

  m_wonders = ReadStoredWonders(*store_);
  // Runs after the loads, so a listener of the language event finds a complete profile.
  InitLanguge();
  return {};
}

void Global::LoadUnlockScenes() {
  std::optional<engine::json::Json> record = engine::json::LoadStoredRecord(*store_, kUnlockSceneKey);
  if (!record) return;
  std::vector<int> scenes;
  // Read into a local list first, so a record of the wrong shape leaves the member untouched.
  if (!engine::json::FromJson(*record, scenes)) {
    LOG_ERROR("profile: \"{}\" is not a list of scene ids", kUnlockSceneKey);
    // The raw text has to be saved now, because the next AddUnlockScene, possibly the one for
    // scene 1 in Init, overwrites this key.
    engine::json::BackUpBadRecord(*store_, kUnlockSceneKey, store_->GetString(kUnlockSceneKey, ""));
    return;
  }
  m_unlockScenes.insert(m_unlockScenes.end(), scenes.begin(), scenes.end());
}

// Static and given its store, so the wonders can be read without a loaded profile. A missing
// record and a misshapen one both give an empty map.
std::map<int, std::vector<int>> Global::ReadStoredWonders(engine::SettingsStore& store) {
  std::optional<engine::json::Json> record = engine::json::LoadStoredRecord(store, kWondersKey);
  if (!record) return {};
  std::map<int, std::vector<int>> wonders;
  if (!engine::json::FromJson(*record, wonders)) {
    LOG_ERROR("profile: \"{}\" is not a map of scene ids to wonder ids", kWondersKey);
    engine::json::BackUpBadRecord(store, kWondersKey, store.GetString(kWondersKey, ""));
    return {};
  }
  return wonders;
}

// --- Cash -------------------------------------------------------------------------------------

void Global::AddCash(int num, CostType type) {
  // A zero amount causes no write, no event and no report.
  if (num == 0) return;
  StoreBatch batch = Batch();  // the first-income flag lands with the cash
  if (num > 0) {
    if (m_isFristTimeAddCash) {
      m_isFristTimeAddCash = false;
      // Written without a save of its own, because the cash write below saves anyway.
      if (store_) store_->SetBool(kFirstAddCashKey, false);
      // Sends the balance from before this income, since m_Cash is changed only further down.
      host_->SendNewbieGuide(kFirstIncomeGuideStep, m_Cash, host_->CurrentGameSceneId(),
                             host_->GameTimeSeconds());
    }
    host_->SoftImpact();
  }
  // A wrapped 32-bit sum would turn a large balance negative and then clamp it to nothing.
  const std::int64_t sum = static_cast<std::int64_t>(m_Cash) + num;
  const int before = m_Cash;
  // Spending is a negative num and is never refused: 30 with -50 ends at 0. At the top, 2147483000
  // plus 1000 stops at 2147483647, so only 647 are added.
  m_Cash = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
  // Hears the applied amount, -30 in the case of 30 with -50, and nothing when the balance did not
  // move. The event and the report below go out even then.
  if (cashListener_ && m_Cash != before) cashListener_(m_Cash - before, type);
  SetIntCache(kCashKey, m_Cash);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::RefreshCash, this, type);
  // Carries num as requested together with the resulting balance, so the two need not add up after
  // clamping.
  if (ReportsCashChange(type)) host_->SendCashChange(host_->CurrentGameSceneId(), m_Cash, num, type, 0);
}

// --- Stored steps and flags -------------------------------------------------------------------

void Global::SetGuideStape(int step) {
  // In this group of setters the member changes first, so without a store the new value still
  // holds for the current run.
  m_GuideStape = step;
  SetIntCache(kGuideStapeKey, step);
}
void Global::SetFirstBigFish(bool value) {
  m_FirstBigFish = value;
  SetBoolCache(kFirstBigFishKey, value);
}
void Global::SetFirstMakeWine(bool value) {
  m_FirstMakeWine = value;
  SetBoolCache(kFirstMakeWineKey, value);
}
void Global::SetBigFishGuideStep(int step) {
  m_BigFishGuideStep = step;
  SetIntCache(kBigFishGuideKey, step);
}
void Global::SetWineGuideStep(int step) {
  m_WineGuideStep = step;
  SetIntCache(kWineGuideKey, step);
}
void Global::SetInvestigationGuideStep(int step) {
  m_InvestigationGuideStep = step;
  SetIntCache(kInvestigationGuideKey, step);
}
void Global::SetFishTipsCount(int count) {
  m_FishTipsCount = count;
  SetIntCache(kFishTipsKey, count);
}
void Global::SetIsFirstShowMeatShop(bool value) {
  m_IsFirstShowMeatShop = value;
  SetBoolCache(kMeatShopKey, value);
}
void Global::SetIsFirstShowChikenShop(bool value) {
  m_IsFirstShowChikenShop = value;
  SetBoolCache(kChikenShopKey, value);
}
void Global::SetNeedShowCoconutChicken(bool value) {
  m_NeedShowCoconutChicken = value;
  SetBoolCache(kCoconutChickenKey, value);
}
void Global::SetSkinGuide(bool value) {
  m_SkinGuide = value;
  SetBoolCache(kSkinGuideKey, value);
}
// There is no member behind this flag, so it is read from the store on every call. Without a store
// it is true, even after being set to false.
bool Global::FishGuide() const { return GetBoolCache(kFishGuideKey, true); }
void Global::SetFishGuide(bool value) { SetBoolCache(kFishGuideKey, value); }

// --- Version ----------------------------------------------------------------------------------

void Global::SetLocalGameVersion(int version) {
  // Compared with the stored value and not with m_LocalGameVersion, which is still 0 before the
  // first commit of a run.
  const int stored = GetIntCache(kVersionKey, 0);
  if (version < stored) {
    LOG_INFO("profile: version {} is older than the stored {}; keeping {}", version, stored, stored);
    version = stored;
  }
  m_LocalGameVersion = version;
  SetIntCache(kVersionKey, version);
}

void Global::CommitPendingVersion() {
  // A second call finds nothing pending and returns, so the version is not written twice.
  if (!m_pendingVersion) return;
  const int version = *m_pendingVersion;
  m_pendingVersion.reset();
  SetLocalGameVersion(version);
}

// --- Scenes -----------------------------------------------------------------------------------

void Global::SetCurrentSceneId(int sceneId) {
  m_CurrentSceneId = sceneId;
  if (store_) store_->SetInt(kCurrentSceneKey, sceneId);
}

void Global::AddUnlockScene(int sceneId) {
  // A known scene returns before the write, which keeps the list free of duplicates and spares a
  // save.
  if (std::find(m_unlockScenes.begin(), m_unlockScenes.end(), sceneId) != m_unlockScenes.end()) return;
  m_unlockScenes.push_back(sceneId);
  SetStringCache(kUnlockSceneKey, engine::json::Dump(engine::json::ToJson(m_unlockScenes)));
}

// --- Wonders ----------------------------------------------------------------------------------

std::vector<int> Global::GetSceneWonders(int sceneId) const {
  // Uses find, because operator[] would insert an empty list for a scene that was only asked
  // about, and the next AddWonders would store it.
  auto it = m_wonders.find(sceneId);
  return it == m_wonders.end() ? std::vector<int>{} : it->second;
}

void Global::AddWonders(int sceneId, int wonderId) {
  // Here operator[] is wanted: it creates the list for the scene's first wonder. A new list cannot
  // hold the id yet, so it is always filled before the function ends.
  std::vector<int>& list = m_wonders[sceneId];
  if (std::find(list.begin(), list.end(), wonderId) != list.end()) return;
  list.push_back(wonderId);
  SetStringCache(kWondersKey, engine::json::Dump(engine::json::ToJson(m_wonders)));
}

bool Global::HasWonder(int sceneId, int wonderId) const {
  auto it = m_wonders.find(sceneId);
  return it != m_wonders.end() && std::find(it->second.begin(), it->second.end(), wonderId) != it->second.end();
}

// --- Language ---------------------------------------------------------------------------------

void Global::InitLanguge() {
  if (!HasKey(kLanguageKey)) return;  // the language chosen at launch stays
  host_->SetFrameworkLanguage(GetIntCache(kLanguageKey, 0));
  EventExtension::Fire(GameEntry::Event(), CustomEventType::LangugeChange, this);
}

void Global::SetLanguage(int language) {
  host_->SetFrameworkLanguage(language);
  // Fired after the host has switched, so listeners that fetch their texts again get the new
  // language.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::LangugeChange, this);
  SetIntCache(kLanguageKey, language);
}

// --- Wardrobe ---------------------------------------------------------------------------------

std::optional<engine::json::Json> Global::GetSerilizeSkin() {
  if (!store_) return std::nullopt;
  return engine::json::LoadStoredRecord(*store_, kSkinDataKey);
}

// Stores the record as given; its layout is not checked here.
void Global::SetSerilizeSkin(const engine::json::Json& record) {
  SetStringCache(kSkinDataKey, engine::json::Dump(record));
}

// --- Typed accessors --------------------------------------------------------------------------

void Global::Save() {
  if (store_) store_->Save();
}

// A write without a store is dropped silently. As each call saves, several related writes belong
// inside a Batch, which also makes them land together.
void Global::SetStringCache(std::string_view key, std::string_view value) {
  if (!store_) return;
  store_->SetString(key, value);
  Save();
}
void Global::SetIntCache(std::string_view key, int value) {
  if (!store_) return;
  store_->SetInt(key, value);
  Save();
}
void Global::SetBoolCache(std::string_view key, bool value) {
  if (!store_) return;
  store_->SetBool(key, value);
  Save();
}
void Global::SetFloatCache(std::string_view key, float value) {
  if (!store_) return;
  store_->SetFloat(key, value);
  Save();
}
// The default is returned but not stored, so the key stays absent and HasKey still says false.
std::string Global::GetStringCache(std::string_view key, std::string_view def) const {
  return store_ ? store_->GetString(key, def) : std::string(def);
}
int Global::GetIntCache(std::string_view key, int def) const { return store_ ? store_->GetInt(key, def) : def; }
bool Global::GetBoolCache(std::string_view key, bool def) const {
  return store_ ? store_->GetBool(key, def) : def;
}
float Global::GetFloatCache(std::string_view key, float def) const {
  return store_ ? store_->GetFloat(key, def) : def;
}
bool Global::HasKey(std::string_view key) const { return store_ && store_->HasKey(key); }

// The id leads the key, so each scene has a flag of its own. A different format would no longer
// find rewards that are already waiting in the store.
std::string NewSceneAwardKey(int sceneId) { return std::to_string(sceneId) + "_NewSceneAward"; }

}  // namespace game
