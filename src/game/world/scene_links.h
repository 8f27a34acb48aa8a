#pragma once
// The live scene's calls into parts built elsewhere (frame services, progress, characters,
// special plays, sounds). Each hook defaults to logging "not built" once and doing nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/stage_rows.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Scene;
class Player;
class ISceneBuilding;
class ISpawnedNpc;

// A scene's own side activity that world keeps but does not know (the grasshopper wave), made by
// the activities layer after the scene has loaded.
class ISceneWave {
 public:
  virtual ~ISceneWave() = default;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void OnSwichScene() = 0;
};

struct SceneLinks {
  // Design rows (null when absent) and constants (empty text when absent).
  std::function<const TBStageBase*(int id)> stageRow;
  std::function<const TBUnlockBase*(int id)> unlockRow;
  std::function<std::string(int id)> constValue;

  // The current unlock progress.
  std::function<std::vector<std::pair<std::string, int>>()> currentLocks;
  std::function<std::vector<int>()> unlockedBuildings;
  std::function<std::string()> lastUnlockBigEater;  // BigEater of the last bought row
  std::function<void()> cleanUpProgress;
  std::function<bool()> inMainTutorial;
  std::function<void(int id, engine::Transform* pad)> addLockGuide;

  // Unlock pads from the "UnlockPoint" pool.
  std::function<void(engine::GameObject& pad, const TBUnlockBase& row, int paid)> initPad;

  // Scene managers of other parts, in the entry and exit orders.
  std::function<void(int sceneId)> levelsLoad;
  std::function<void()> levelsShut;
  std::function<void(Scene&)> specialPlaysInit;
  std::function<void(engine::Transform* root)> specialPlaysLoaded;
  std::function<void(float, float)> specialPlaysUpdate;
  std::function<void()> specialPlaysShut;
  std::function<void(Scene&)> multipliersReset;
  std::function<void()> emotionInit;
  std::function<void(float, float)> emotionUpdate;
  std::function<void()> emotionShut;
  std::function<void()> emotionSave;  // the mood counters, without ending the scene's moods
  std::function<void(int sceneId)> soundInit;
  std::function<void()> stopAllSound;
  std::function<void(int unlockId)> handbookUnlock;
  std::function<void(float seconds)> handbookRefreshShowTime;
  std::function<void()> handbookDelayShow;
  std::function<void(int unlockId)> checkPlayUnlock;
  std::function<void()> startBigFishPlay;  // without its camera shot

  // The grasshopper wave of a loaded scene (null without the activity); ticked while its unlock is bought.
  std::function<std::unique_ptr<ISceneWave>(Scene&)> makeGrasshopperWave;
  std::function<bool()> grasshopperUnlocked;

  // The spawner of customers, staff and the thief.
  std::function<void(Scene&)> spawnerInit;
  std::function<void(float, float)> spawnerUpdate;
  std::function<void()> spawnerShut;
  std::function<void(engine::Transform* spawn, engine::Transform* thief, engine::Transform* end,
                     engine::Transform* thiefEnd)> spawnerPoints;
  std::function<void()> spawnerRefreshStaff;
  std::function<void(int characterId, std::function<void(ISpawnedNpc&)> onPlaced)> spawnerAddStaff;
  // A pooled effect following `target` for `seconds` (the staff unlock's "Characters_Unlock").
  std::function<void(const std::string& effect, engine::Transform* target, float seconds)> showFollowEffect;
  std::function<float()> roleLvUpEffectDuration;
  std::function<void(int unlockId)> spawnerRefreshNpc;

  // Characters.
  // The scene owns the player it is given; destroyPlayer lets it go (model, stations) before the
  // scene frees it.
  std::function<std::unique_ptr<Player>(engine::Transform* world, engine::Transform* camera)> makePlayer;
  std::function<void(Player&)> destroyPlayer;
  std::function<void(int cash, int costType)> addCash;
  std::function<engine::Transform*()> playerModelRoot;
  // Flies a bill onto the player in `seconds`, then returns it to the pool "Cash".
  std::function<void(engine::GameObject& bill, float seconds)> billToPlayer;

  // The thief cut scene.
  std::function<void()> hideMainContent;
  std::function<float()> effectsVolume;
  std::function<int()> investigationGuideStep;
  std::function<void(int step)> sendGuideStep;

  // Developer panel: rebuild the unlock progress up to an unlock id.
  std::function<void(int sceneId, int unlockId)> gmUnlock;

  // Frame services.
  std::function<void(float delay, std::function<void()> callback)> addTimer;
  std::function<void(int eventId, ISceneBuilding* building)> fireNow;  // 102 with a building, 106 without
  std::function<void(int eventId)> fireQueued;
  std::function<void(const std::string& form, const std::string& group, int data)> openForm;
  // Scene 2 and later: the stored fishing-guide flag, and whether the scene's arrival reward
  // ("<scene>_NewSceneAward", true until taken) is still to be given.
  std::function<void()> clearFishGuide;
  std::function<bool(int sceneId)> newSceneAwardPending;
  // The scene's event handlers: load success, Unlock (100), DetectiveComing (110).
  std::function<bool(Scene&)> subscribe;
  std::function<void(Scene&)> unsubscribe;
  std::function<void(const std::string& sceneAsset, Scene&)> loadSceneAsset;
  std::function<void()> unloadSceneAssets;
  std::function<void()> hideEntities;

  static SceneLinks& Current();
  static void Reset();
};

}  // namespace game
