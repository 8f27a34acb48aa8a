#pragma once
// What the running game calls in the parts built elsewhere: the player profile, the live scene,
// the unlock progress, offline earnings, the handbook, the vibration setting, the app-update
// migration and the advert bridge. Each is reached through GameServices; one not there yet is
// skipped (logged at debug level), never answered with a made-up success.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/service_hooks.h"

namespace game {

class LockingData;  // a scene's unlock progress

class IProfile {
 public:
  virtual ~IProfile() = default;
  virtual void Init() = 0;
  virtual int CurrentSceneId() const = 0;
  // Writes the stored id without saving.
  virtual void SetCurrentSceneId(int sceneId) = 0;
  virtual int Cash() const = 0;
  virtual void SetIdNeedRemoveSetting(bool value) = 0;
};

// The live scene: one object for the whole run, re-entered with a new id at each switch.
class SceneHost {
 public:
  virtual ~SceneHost() = default;
  int SceneId = 0;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  // The application went to the background: store what a kill there would otherwise lose.
  virtual void OnBackground() {}
  virtual void Update(double elapse, double realElapse) = 0;
  // Set once the scene asset has loaded and been set up.
  virtual bool IsCompelted() const = 0;
};

class ILockingDataStore {
 public:
  virtual ~ILockingDataStore() = default;
  virtual std::shared_ptr<LockingData> Create(int sceneId) = 0;
  // Null when the stored text is not a record; `SetStageId` with sceneId is applied by the store.
  virtual std::shared_ptr<LockingData> FromJson(const std::string& text, int sceneId) = 0;
};

class IOfflineModule {
 public:
  virtual ~IOfflineModule() = default;
  virtual void Init() = 0;
  virtual void Update(double elapse, double realElapse) = 0;
  virtual void Save() = 0;
  // Saves, then stops.
  virtual void Shut() = 0;
};

class IAdvertBridge {
 public:
  virtual ~IAdvertBridge() = default;
  virtual void SendGameStep(int step) = 0;
  virtual void SendEnterGameSceneEvent(int totalGold, int sceneId) = 0;
  virtual void InitBackend() = 0;
};

struct GameServices {
  IProfile* profile = nullptr;
  fw::FormOpener* forms = nullptr;        // the form service, through a small adapter
  fw::LanguageSource* language = nullptr;  // the localization service, likewise
  std::function<std::unique_ptr<SceneHost>()> makeScene;
  ILockingDataStore* lockingData = nullptr;
  IOfflineModule* offline = nullptr;
  IAdvertBridge* advert = nullptr;
  std::function<void()> initVibration;
  std::function<void()> checkGameVersion;  // unlock-progress migration after an app update
  std::function<void()> initHandbook;
  std::function<void(bool)> setMultiTouch;

  // The services the game runs with (filled as their parts land; tests swap their own in).
  static GameServices& Current();
};

}  // namespace game
