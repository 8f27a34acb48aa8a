/*
 * Runs the session on top of the hooks in GameServices, skipping those not set. Start enters the
 * profile's scene through EnterScene; Update then advances the game clock, the timers, the offline
 * module and the scene, in that order. SwitchScene moves to another scene but keeps the same scene
 * object. InitLockingData loads a scene's unlock progress before its OnEnter on both paths.
 * IsPause and IsStop both block Update; Resume clears the first, EnterScene the second.
 */
#include "game/frame/game.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/data_table_hook.h"
#include "framework/setting/setting_component.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/ienumerator_tool.h"
#include "game/frame/timer_manager.h"

namespace game {

namespace {
GameServices& Services() { return GameServices::Current(); }

void Missing(const char* what) { FW_DEBUG("{}: not built yet, skipped", what); }

// A scene that does nothing and never loads: what the game holds until the live scene exists.
class UnbuiltScene : public SceneHost {
 public:
  void OnEnter() override { Missing("Scene.OnEnter"); }
  void OnLeave() override {}
  void Update(double, double) override {}
  // Staying false keeps Game::Update from calling this scene's Update and from counting SceneTime.
  bool IsCompelted() const override { return false; }
};

std::unique_ptr<SceneHost> MakeScene() {
  if (Services().makeScene) return Services().makeScene();
  return std::make_unique<UnbuiltScene>();
}

int ProfileSceneId() {
  if (IProfile* p = Services().profile) return p->CurrentSceneId();
  Missing("Global.CurrentSceneId (scene 1 entered)");
  return 1;
}

void OpenForm(const char* name, const char* group) {
  fw::FormOpener* forms = Services().forms;
  if (!forms) return Missing("UI.OpenUIForm");
  forms->OpenUIForm(AssetUtility::GetUIFormAsset(name), group);
}
}  // namespace

void Game::Start() {
  if (Services().setMultiTouch) Services().setMultiTouch(false);
  if (Services().initVibration) Services().initVibration();
  else Missing("VibrateManager.Init");
  if (IAdvertBridge* ad = Services().advert) {
    ad->SendGameStep(10008);
    ad->InitBackend();
  } else {
    Missing("AdManager.SendGameStep / AdBackendManager.InitBackend");
  }
  AddIEnumerator();
  if (Services().checkGameVersion) Services().checkGameVersion();
  else Missing("CheckGameVersion");
  EnterScene(ProfileSceneId());
  if (IOfflineModule* o = Services().offline) o->Init();
  else Missing("OfflineModule.Init");
  LoadingForm = engine::GameObject::Find("EnterGameLoading");
  if (Services().initHandbook) Services().initHandbook();
  else Missing("IllustratedHandbookManager.Init");
}

void Game::EnterScene(int sceneId) {
  _curScene = MakeScene();
  _curScene->SceneId = sceneId;
  // The unlock progress is replaced before the forms open and OnEnter runs, so neither can meet
  // the data of an earlier scene.
  InitLockingData(sceneId);
  OpenForm("GuideUIForm", "Low");
  OpenForm("JoystickUI", "Low");
  OpenForm("RichManTaxUI", "Low");
  OpenForm("MainUI", "Default");
  OpenForm("CommonTipUI", "Tip");
  _curScene->OnEnter();
  IsStop = false;
  if (IAdvertBridge* ad = Services().advert)
    ad->SendEnterGameSceneEvent(Services().profile ? Services().profile->Cash() : 0, sceneId);
}

void Game::InitLockingData(int sceneId) {
  // Progress is stored per scene: scene 3 uses the key "LockingData3".
  std::string key = kLockingDataKey + std::to_string(sceneId);
  std::string text;
  if (fw::SettingComponent* setting = GameEntry::Setting(); setting && setting->Store())
    text = setting->Store()->GetString(key, "");
  ILockingDataStore* store = Services().lockingData;
  if (!store) {
    Missing("LockingData");
    // Without a store the old record is dropped, so one scene's progress does not pass for
    // another's.
    CurrentLockingData.reset();
    return;
  }
  // Empty text means nothing is stored under the key yet, or no setting store exists; either way
  // the scene begins with a new record.
  if (text.empty()) {
    CurrentLockingData = store->Create(sceneId);
    return;
  }
  CurrentLockingData = store->FromJson(text, sceneId);
  if (!CurrentLockingData) {
    // A broken record must not lose the scene: start it afresh but keep the stored text untouched.
    LOG_ERROR("stored '{}' is not an unlock progress record; the scene starts without it", key);
    CurrentLockingData = store->Create(sceneId);
  }
}

void Game::Update(double elapse, double realElapse) {
  if (IsPause || IsStop) return;
  GameTime += elapse;
  TimerManager::Instance().Update(elapse, realElapse);
  if (IOfflineModule* o = Services().offline) o->Update(elapse, realElapse);
  // Tested after the timers, since a timer callback may have stopped the game and released the
  // scene. While a scene loads for 3 s, GameTime gains 3 and SceneTime nothing.
  if (_curScene && _curScene->IsCompelted()) {
    SceneTime += elapse;
    _curScene->Update(elapse, realElapse);
  }
}

void Game::SwitchScene(int sceneId, bool loading) {
  // Asking for the current scene does nothing, so it cannot serve as a restart.
  if (!_curScene || _curScene->SceneId == sceneId) return;
  if (loading) OpenLoadingForm();
  // Saved while the old scene is still current: OnLeave and the profile's new scene id come after
  // it.
  if (IOfflineModule* o = Services().offline) o->Save();
  SceneTime = 0;
  _curScene->OnLeave();
  if (IProfile* p = Services().profile) p->SetCurrentSceneId(sceneId);
  else Missing("Global.CurrentSceneId");
  InitLockingData(sceneId);
  // The object is reused, not made anew, so a SceneHost must cope with OnEnter after OnLeave and
  // take its scene from SceneId.
  _curScene->SceneId = sceneId;
  _curScene->OnEnter();
  // Queued, so handlers run in the event service's pass, after the new id and unlock data are in
  // place.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::ChangeScene, this, sceneId);
}

void Game::OnApplicationPause(bool paused) {
  // A phone may kill the game in the background without a stop: the session's awards and the
  // played time are stored now, or the time played would count as absence.
  if (!paused || IsStop) return;
  if (IOfflineModule* o = Services().offline) o->Save();
  if (_curScene) _curScene->OnBackground();
}

void Game::Stop() {
  // The flag comes first so that Update does nothing from here on; the timers are cancelled before
  // the scene is released, while their callbacks could still reach it.
  IsStop = true;
  TimerManager::Instance().CancelAllTimer();
  if (IOfflineModule* o = Services().offline) o->Shut();
  if (_curScene) {
    _curScene->OnLeave();
    _curScene.reset();
  }
}

void Game::Pause() {
  // The flag does not count: one Resume lifts it after several calls to Pause.
  IsPause = true;
  TimerManager::Instance().PauseAllTimer();
}

void Game::Resume() {
  IsPause = false;
  TimerManager::Instance().RecoverAllTimer();
}

void Game::OpenLoadingForm() {
  if (LoadingForm) LoadingForm->SetActive(true);
}

void Game::AddIEnumerator() {
  auto* obj = engine::GameObject::Create("IEnumeratorTool");
  obj->AddComponent<IEnumeratorTool>();
}

std::string Game::GetConstValue(int id) {
  fw::DataTableHook* tables = GameEntry::DataTable();
  std::string value;
  if (tables && tables->TryGetCell("Const", id, "Value", value)) return value;
  return "";
}

}  // namespace game
