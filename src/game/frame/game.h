#pragma once
// The running game: the current scene and its unlock progress, two game clocks, the timers, the
// offline earnings and the scene driven every frame, scene switches and the stop at shutdown.
#include <memory>
#include <string>

#include "engine/object.h"
#include "game/frame/game_hooks.h"

namespace engine {
class GameObject;
}

namespace game {

class Game {
 public:
  bool IsPause = false;
  double GameTime = 0;   // seconds of game time while neither paused nor stopped
  double SceneTime = 0;  // seconds of game time while the current scene has loaded
  bool IsStop = false;
  std::shared_ptr<LockingData> CurrentLockingData;
  engine::Handle<engine::GameObject> LoadingForm;

  void Start();
  void Update(double elapse, double realElapse);
  void EnterScene(int sceneId);
  void InitLockingData(int sceneId);
  void SwitchScene(int sceneId, bool loading);
  void Stop();
  // The application went to the background (paused) or came back.
  void OnApplicationPause(bool paused);
  void Pause();
  void Resume();
  void OpenLoadingForm();
  void AddIEnumerator();

  SceneHost* GetScene() const { return _curScene.get(); }
  // The current scene's id; 0 without a scene.
  int SceneId() const { return _curScene ? _curScene->SceneId : 0; }

  // The Value text of the Const row, "" when the row (or the table) is missing.
  static std::string GetConstValue(int id);

 private:
  std::unique_ptr<SceneHost> _curScene;
};

inline constexpr const char* kLockingDataKey = "LockingData";

}  // namespace game
