/*
 * Plugs the progress code into the game's service table. InstallProgressServices creates one
 * Installed object in the game context, publishes pointers to its two services and sets the table
 * source; UninstallProgressServices withdraws them before destroying the object. The profile
 * service forwards to the Global singleton and lends it a host, through which the profile reaches
 * adverts, clocks, language and vibration. The other service makes unlock records, either new or
 * from stored text. Installation has to come before the game asks the service table for either
 * one.
 */
#include "game/progress/progress_services.h"

#include <memory>

#include "engine/json/stored_record.h"
#include "engine/log.h"
#include "framework/core/service_hooks.h"
#include "framework/setting/setting_component.h"
#include "game/bridge/ad_manager.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/procedures.h"
#include "game/frame/startup_failure.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"
#include "game/progress/version_migration.h"

namespace game {

namespace {

// What the profile asks of the running game: the advert object for the version code and the
// analytics, the game's clocks, the localization service and the vibration switch.
class GameProfileHost final : public ProfileHost {
 public:
  // Without an advert object the answer is the profile's own version, so comparing the two finds
  // no difference. A profileVersion hook that is already set is kept.
  int RunningVersionCode() override {
    AdManager* ad = AdManager::Instance();
    if (!ad) return Global::Instance().Version;
    // With adverts switched off the advert object answers the profile's own version.
    if (!ad->profileVersion) ad->profileVersion = [] { return Global::Instance().Version; };
    return ad->GetGameVersion();
  }
  void SendNewbieGuide(int step, int cash, int sceneId, float seconds) override {
    // Without an advert object the event is dropped, so the profile need not check for one.
    if (AdManager* ad = AdManager::Instance()) ad->SendNewbieGuide(step, cash, sceneId, seconds);
  }
  void SendCashChange(int sceneId, int cash, int num, CostType type, int debug) override {
    if (AdManager* ad = AdManager::Instance()) ad->SendCashChangeEvent(sceneId, cash, num, static_cast<int>(type), debug);
  }
  int CurrentGameSceneId() override {
    Game* game = CurrentGame();
    // The loaded scene wins; the profile's scene id is the answer while there is no game or no
    // scene.
    return game && game->GetScene() ? game->GetScene()->SceneId : Global::Instance().CurrentSceneId();
  }
  float GameTimeSeconds() override {
    Game* game = CurrentGame();
    return game ? static_cast<float>(game->GameTime) : 0.0f;
  }
  float SceneTimeSeconds() override {
    Game* game = CurrentGame();
    return game ? static_cast<float>(game->SceneTime) : 0.0f;
  }
  void SetFrameworkLanguage(int language) override {
    // The language source is optional; without one the framework's language stays as it was.
    if (fw::LanguageSource* source = GameServices::Current().language) source->SetLanguage(language);
  }
  void SoftImpact() override { VibrateManager::Instance().HapticVibrate(VibrateType::SoftImpact); }
};

class ProfileService final : public IProfile {
 public:
  void Init() override {
    fw::SettingComponent* setting = GameEntry::Setting();
    Global& profile = Global::Instance();
    // Link comes first so that Init has its store and host. The store is null when there is no
    // setting component.
    profile.Link(setting ? setting->Store() : nullptr, &host_);
    Global::InitResult result = profile.Init();
    // A failure is handed to StartupFailure and this method still returns normally, so callers
    // learn nothing of it here.
    if (!result.ok) StartupFailure::Report(result.error);
  }
  int CurrentSceneId() const override { return Global::Instance().CurrentSceneId(); }
  void SetCurrentSceneId(int sceneId) override { Global::Instance().SetCurrentSceneId(sceneId); }
  int Cash() const override { return Global::Instance().Cash(); }
  void SetIdNeedRemoveSetting(bool value) override { Global::Instance().SetIdNeedRemoveSetting(value); }

 private:
  // Global receives this object's address in Init, so it is a member and not a local variable
  // there.
  GameProfileHost host_;
};

class LockingDataStore final : public ILockingDataStore {
 public:
  std::shared_ptr<LockingData> Create(int sceneId) override { return std::make_shared<LockingData>(sceneId); }
  // A text that is not a record is kept under a backup key; the game then starts the scene afresh.
  std::shared_ptr<LockingData> FromJson(const std::string& text, int sceneId) override {
    const std::string key = LockingData::StoreKey(sceneId);
    std::optional<engine::json::Json> parsed = engine::json::Parse(text, key);
    // Text that is not JSON and JSON of the wrong shape both leave the record empty and take the
    // same path below.
    std::optional<LockingData> record = parsed ? LockingData::FromJson(*parsed) : std::nullopt;
    if (!record) {
      if (engine::SettingsStore* store = Global::Instance().Store()) engine::json::BackUpBadRecord(*store, key, text);
      // Null tells the caller that no record came of the text. The backup above is skipped when
      // the profile has no store.
      return nullptr;
    }
    // The scene asked for replaces the stageID in the text, and the buildings are derived again
    // before the record is handed out.
    record->SetStageId(sceneId);
    return std::make_shared<LockingData>(std::move(*record));
  }
};

// One owner for both services, so they appear and disappear together; the service table holds only
// addresses into it.
struct Installed {
  ProfileService profile;
  LockingDataStore lockingData;
};
// Returns the context's own slot by reference, so that installing can fill it and uninstalling can
// empty it. It is null in between.
std::unique_ptr<Installed>& Slot() { return GameContext::Current<std::unique_ptr<Installed>>(); }

}  // namespace

void InstallProgressServices(const fw::DataTableService& tables) {
  auto& slot = Slot();
  // A repeated call keeps the existing objects, so pointers handed out earlier stay valid.
  if (!slot) slot = std::make_unique<Installed>();
  // Passed on as a pointer, so the table service has to stay alive until UninstallProgressServices
  // sets the source to null.
  SetProgressTableSource(&tables);
  GameServices& services = GameServices::Current();
  services.profile = &slot->profile;
  services.lockingData = &slot->lockingData;
  services.checkGameVersion = [] { CheckGameVersion(); };
}

void UninstallProgressServices() {
  GameServices& services = GameServices::Current();
  if (Slot()) {
    // Cleared only while it still points to our object; a service that something else has put in
    // its place, such as a test's, is left alone.
    if (services.profile == &Slot()->profile) services.profile = nullptr;
    if (services.lockingData == &Slot()->lockingData) services.lockingData = nullptr;
  }
  services.checkGameVersion = nullptr;
  SetProgressTableSource(nullptr);
  // Comes last: the comparisons above need the object, and the service table must stop pointing to
  // it before it is destroyed.
  Slot().reset();
}

}  // namespace game
