#pragma once
// The player profile: cash, tutorial steps, first-time flags, unlocked scenes, wonders, language
// and version bookkeeping, and the typed facade over the settings store through which most of
// the game keeps its state. Every typed write saves the store at once (a mark inside a Batch).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/stored_record.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "game/frame/singleton.h"
#include "game/progress/cost_type.h"

namespace game {

// What the profile asks of the rest of the game (advert bridge, analytics, haptics, language, the
// running game's clock). Every call has a harmless default so a start-up that has not wired one
// yet still runs. Events go through the event service.
class ProfileHost {
 public:
  virtual ~ProfileHost() = default;
  // The running version code from the Android host; 1 while adverts are switched off.
  virtual int RunningVersionCode() { return 1; }
  // Id of the scene being played and the game time, for analytics.
  virtual int CurrentGameSceneId() { return 0; }
  virtual float GameTimeSeconds() { return 0; }
  virtual float SceneTimeSeconds() { return 0; }
  virtual void SendNewbieGuide(int /*step*/, int /*cash*/, int /*sceneId*/, float /*seconds*/) {}
  virtual void SendCashChange(int /*sceneId*/, int /*cash*/, int /*num*/, CostType /*type*/, int /*debug*/) {}
  virtual void SoftImpact() {}
  virtual void SetFrameworkLanguage(int /*language*/) {}
};

inline constexpr int kFinishedGuideStape = 10;
inline constexpr int kFirstIncomeGuideStep = 11;

// Several store writes that must land together or not at all (a pad's paying step, an unlock,
// start-up). Saves inside it only mark; the outermost batch commits once when it ends.
class StoreBatch {
 public:
  explicit StoreBatch(engine::SettingsStore* store) {
    if (store) batch_.emplace(*store);
  }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  std::optional<engine::SaveBatch> batch_;
};

class Global : public Singleton<Global> {
 public:
  Global() = default;

  // Connects the store and the host; call before Init. A null store (one that could not be
  // opened or read) makes Init refuse; a null host skips the host calls.
  void Link(engine::SettingsStore* store, ProfileHost* host);
  engine::SettingsStore* Store() const { return store_; }
  ProfileHost& Host() const { return *host_; }

  struct InitResult {
    bool ok = true;
    std::string error;  // why the game must not start
  };
  // Loads the profile. A store that could not be opened or read is never taken for a new
  // player: nothing is cleared and the result tells the caller to refuse to start.
  InitResult Init();
  // The boot object's "remove all settings" switch: kept, and read by nothing.
  void SetIdNeedRemoveSetting(bool value) { m_IdNeedRemoveSetting = value; }

  // Writes issued while the returned scope lives commit as one transaction.
  [[nodiscard]] StoreBatch Batch() const { return StoreBatch(store_); }

  // --- Cash ---
  int Cash() const { return m_Cash; }
  // The only way cash changes: clamped to [0, INT32_MAX], stored, announced, reported.
  void AddCash(int num, CostType type);
  bool IsFristTimeAddCash() const { return m_isFristTimeAddCash; }
  // Told of every change that reached the balance (after clamping) with its reason; one at a time.
  using CashListener = std::function<void(int applied, CostType type)>;
  void SetCashListener(CashListener listener) { cashListener_ = std::move(listener); }

  // Character serial ids 1, 2, 3 ... for this run.
  int MakeSId() { return m_RoleIdGenerator++; }

  // --- Stored steps and flags (each setter writes its key and saves) ---
  int GuideStape() const { return m_GuideStape; }
  void SetGuideStape(int step);
  bool IsInGuideStape() const { return m_GuideStape < kFinishedGuideStape; }
  bool FirstBigFish() const { return m_FirstBigFish; }
  void SetFirstBigFish(bool value);
  bool FirstMakeWine() const { return m_FirstMakeWine; }
  void SetFirstMakeWine(bool value);
  int BigFishGuideStep() const { return m_BigFishGuideStep; }
  void SetBigFishGuideStep(int step);
  int WineGuideStep() const { return m_WineGuideStep; }
  void SetWineGuideStep(int step);
  int InvestigationGuideStep() const { return m_InvestigationGuideStep; }
  void SetInvestigationGuideStep(int step);
  int FishTipsCount() const { return m_FishTipsCount; }
  void SetFishTipsCount(int count);
  bool IsFirstShowMeatShop() const { return m_IsFirstShowMeatShop; }
  void SetIsFirstShowMeatShop(bool value);
  bool IsFirstShowChikenShop() const { return m_IsFirstShowChikenShop; }
  void SetIsFirstShowChikenShop(bool value);
  bool NeedShowCoconutChicken() const { return m_NeedShowCoconutChicken; }
  void SetNeedShowCoconutChicken(bool value);
  bool SkinGuide() const { return m_SkinGuide; }
  void SetSkinGuide(bool value);
  // Lives only in the store.
  bool FishGuide() const;
  void SetFishGuide(bool value);

  // --- Version ---
  bool IsOldPlayer() const { return m_IsOldPlayer; }
  int LocalGameVersion() const { return m_LocalGameVersion; }
  // Stores the version; a lower one than already stored is kept out (a build with adverts off
  // reports 1 and must not make the next real start look like an update).
  void SetLocalGameVersion(int version);
  // Init leaves the version unstored while an unlock migration is due so that the migration can
  // write it last, in its own transaction; this writes the version Init settled on.
  bool IsVersionPending() const { return m_pendingVersion.has_value(); }
  void CommitPendingVersion();

  // --- Scenes ---
  int CurrentSceneId() const { return m_CurrentSceneId; }
  // Written without a save: it reaches the disk with the next save of any other write.
  void SetCurrentSceneId(int sceneId);
  const std::vector<int>& GetUnlockSceneList() const { return m_unlockScenes; }
  void AddUnlockScene(int sceneId);

  // --- Wonders ---
  static constexpr std::string_view kWondersKey = "PlayerWonders";
  // The owned wonders as stored, scene id to wonder ids; a record of another shape is logged,
  // kept under a backup key and read as none.
  static std::map<int, std::vector<int>> ReadStoredWonders(engine::SettingsStore& store);
  const std::map<int, std::vector<int>>& GetWonders() const { return m_wonders; }
  std::vector<int> GetSceneWonders(int sceneId) const;
  void AddWonders(int sceneId, int wonderId);
  bool HasWonder(int sceneId, int wonderId) const;

  // --- Language ---
  void InitLanguge();
  void SetLanguage(int language);

  // --- Wardrobe record (its layout belongs to the wardrobe) ---
  // The stored record; none when the key is empty, missing or unreadable (the caller makes a new one).
  std::optional<engine::json::Json> GetSerilizeSkin();
  void SetSerilizeSkin(const engine::json::Json& record);

  // --- Typed accessors: setters write and save, getters never write ---
  void SetStringCache(std::string_view key, std::string_view value);
  void SetIntCache(std::string_view key, int value);
  void SetBoolCache(std::string_view key, bool value);
  void SetFloatCache(std::string_view key, float value);
  std::string GetStringCache(std::string_view key, std::string_view def) const;
  int GetIntCache(std::string_view key, int def) const;
  bool GetBoolCache(std::string_view key, bool def) const;
  float GetFloatCache(std::string_view key, float def) const;
  bool HasKey(std::string_view key) const;

  // A stored JSON record read with Record::FromJson; none when absent or empty. A text that does
  // not parse or has the wrong shape is logged and kept under a backup key, and none is returned,
  // so the caller starts a fresh record instead of failing at every start.
  template <class Record>
  std::optional<Record> LoadRecord(std::string_view key);

  // Not stored; set and read by the thief and the investigation.
  int ThielfStealMoney = 0;
  int InvestgationLeftTime = 0;
  // The version reported while adverts are switched off.
  int Version = 1;

 private:
  void Save();
  int StartingCash() const;
  void LoadUnlockScenes();
  void StoreUnlockScenes();

  engine::SettingsStore* store_ = nullptr;
  CashListener cashListener_;
  bool m_IdNeedRemoveSetting = false;
  ProfileHost defaultHost_;
  ProfileHost* host_ = &defaultHost_;

  int m_RoleIdGenerator = 1;
  // Until Init only the first-big-fish flag has a value of its own.
  int m_Cash = 0;
  bool m_isFristTimeAddCash = false;
  int m_GuideStape = 0;
  bool m_FirstBigFish = true;
  bool m_FirstMakeWine = false;
  int m_BigFishGuideStep = 0;
  int m_WineGuideStep = 0;
  int m_InvestigationGuideStep = 0;
  int m_FishTipsCount = 0;
  bool m_IsFirstShowMeatShop = false;
  bool m_IsFirstShowChikenShop = false;
  bool m_NeedShowCoconutChicken = false;
  std::map<int, std::vector<int>> m_wonders;
  bool m_IsOldPlayer = false;
  std::vector<int> m_unlockScenes;
  int m_CurrentSceneId = 0;
  bool m_SkinGuide = false;
  int m_LocalGameVersion = 0;
  std::optional<int> m_pendingVersion;
};

template <class Record>
std::optional<Record> Global::LoadRecord(std::string_view key) {
  if (!store_) return std::nullopt;
  std::optional<engine::json::Json> parsed = engine::json::LoadStoredRecord(*store_, key);
  if (!parsed) return std::nullopt;
  std::optional<Record> record = Record::FromJson(*parsed);
  if (!record) {
    LOG_ERROR("profile: stored record \"{}\" has the wrong shape; starting a new one", key);
    engine::json::BackUpBadRecord(*store_, key, store_->GetString(key, ""));
  }
  return record;
}

// The stored flag under which a scene's welcome reward waits ("2_NewSceneAward").
std::string NewSceneAwardKey(int sceneId);

}  // namespace game
