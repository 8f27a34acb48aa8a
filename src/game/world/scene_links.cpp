/*
 * Builds the table of functions through which the live scene reaches the rest of the game.
 * Defaults() fills it with stubs from Missing, which report and return an empty result, and with
 * short lambdas that forward to SpawnerManager. Current() hands out the table kept by GameContext,
 * and other code installs its part by assigning over single entries, so an entry has to be
 * assigned before the scene first calls it. Reset() puts the default entries back.
 */
#include "game/world/scene_links.h"

#include <memory>
#include <set>

#include "engine/log.h"
#include "game/characters/player.h"
#include "game/frame/game_context.h"
#include "game/world/spawner_manager.h"

namespace game {
namespace {

// The tag type gives the scene's reports a ToldOnce record separate from the spawner's. The text
// is what First() is asked about, so hooks that pass the same name, such as "unlock progress",
// share one check.
void NotBuilt(const char* what) {
  if (GameContext::Current<ToldOnce<struct SceneNotBuilt>>().First(what)) LOG_ERROR("scene: {} not built", what);
}

// A hook that reports it is missing and answers with the default of its result.
template <class R, class... A>
std::function<R(A...)> Missing(const char* what) {
  // Only the pointer is captured, so the name must outlive the hook; the string literals passed
  // below do.
  return [what](A...) -> R {
    NotBuilt(what);
    // R() is null for a pointer, 0 for a number, false for a bool and an empty container or text
    // otherwise; for void it is a plain return. Callers therefore have to cope with null rows and
    // a null player.
    return R();
  };
}

// The entries emotionSave, makeGrasshopperWave and grasshopperUnlocked get no default here and
// stay empty. Calling an empty std::function throws std::bad_function_call, so a caller must test
// those before use.
SceneLinks Defaults() {
  SceneLinks s;
  s.stageRow = Missing<const TBStageBase*, int>("stage table");
  s.unlockRow = Missing<const TBUnlockBase*, int>("unlock table");
  s.constValue = Missing<std::string, int>("constants");
  s.currentLocks = Missing<std::vector<std::pair<std::string, int>>>("unlock progress");
  s.unlockedBuildings = Missing<std::vector<int>>("unlock progress");
  s.lastUnlockBigEater = Missing<std::string>("unlock progress");
  s.cleanUpProgress = Missing<void>("unlock progress");
  s.inMainTutorial = Missing<bool>("tutorial steps");
  s.addLockGuide = Missing<void, int, engine::Transform*>("guide markers");
  s.initPad = Missing<void, engine::GameObject&, const TBUnlockBase&, int>("unlock pad");
  s.levelsLoad = Missing<void, int>("staff and building levels");
  s.levelsShut = Missing<void>("staff and building levels");
  s.specialPlaysInit = Missing<void, Scene&>("special plays");
  s.specialPlaysLoaded = Missing<void, engine::Transform*>("special plays");
  s.specialPlaysUpdate = Missing<void, float, float>("special plays");
  s.specialPlaysShut = Missing<void>("special plays");
  s.multipliersReset = Missing<void, Scene&>("revenue multipliers");
  s.emotionInit = Missing<void>("moods");
  s.emotionUpdate = Missing<void, float, float>("moods");
  s.emotionShut = Missing<void>("moods");
  s.soundInit = Missing<void, int>("sounds");
  s.stopAllSound = Missing<void>("sounds");
  s.handbookUnlock = Missing<void, int>("handbook");
  s.handbookRefreshShowTime = Missing<void, float>("handbook");
  s.handbookDelayShow = Missing<void>("handbook");
  s.checkPlayUnlock = Missing<void, int>("special plays");
  s.startBigFishPlay = Missing<void>("special plays");
  // The spawner hooks work without being linked. Each lambda looks up Instance() when it is called
  // rather than capturing a reference, so the table can be built before the spawner is needed.
  s.spawnerInit = [](Scene& scene) { SpawnerManager::Instance().Init(&scene); };
  s.spawnerUpdate = [](float dt, float rdt) { SpawnerManager::Instance().Update(dt, rdt); };
  s.spawnerShut = [] { SpawnerManager::Instance().Shut(); };
  s.spawnerPoints = [](engine::Transform* spawn, engine::Transform* thief, engine::Transform* end,
                       engine::Transform* thiefEnd) {
    SpawnerManager::Instance().InitSpawnPoints(spawn, thief);
    SpawnerManager::Instance().SetEndPoint(end, thiefEnd);
  };
  s.spawnerRefreshStaff = [] { SpawnerManager::Instance().RefreshStaff(); };
  s.spawnerAddStaff = [](int id, std::function<void(ISpawnedNpc&)> onPlaced) {
    SpawnerManager::Instance().AddStaff(id, onPlaced);
  };
  s.showFollowEffect = Missing<void, const std::string&, engine::Transform*, float>("character effects");
  s.roleLvUpEffectDuration = Missing<float>("editor tuning records");
  s.spawnerRefreshNpc = [](int id) { SpawnerManager::Instance().RefreshNpc(id); };
  s.makePlayer = Missing<std::unique_ptr<Player>, engine::Transform*, engine::Transform*>("player");
  s.destroyPlayer = Missing<void, Player&>("player");
  s.addCash = Missing<void, int, int>("profile cash");
  s.playerModelRoot = Missing<engine::Transform*>("player");
  s.billToPlayer = Missing<void, engine::GameObject&, float>("cash flight");
  s.hideMainContent = Missing<void>("main form");
  // Missing<float> would answer 0 and mute the cut scene, so this hook has its own stub that
  // answers full volume.
  s.effectsVolume = [] {
    NotBuilt("sound volumes");
    return 1.0f;
  };
  s.investigationGuideStep = Missing<int>("guide steps");
  s.sendGuideStep = Missing<void, int>("guide steps");
  s.gmUnlock = Missing<void, int, int>("unlock progress");
  // This stub drops the callback, so delayed work handed to it does not run until a real timer is
  // linked.
  s.addTimer = Missing<void, float, std::function<void()>>("timers");
  s.fireNow = Missing<void, int, ISceneBuilding*>("events");
  s.fireQueued = Missing<void, int>("events");
  s.openForm = Missing<void, const std::string&, const std::string&, int>("forms");
  s.clearFishGuide = Missing<void>("profile flags");
  s.newSceneAwardPending = Missing<bool, int>("profile flags");
  s.subscribe = Missing<bool, Scene&>("events");
  s.unsubscribe = Missing<void, Scene&>("events");
  s.loadSceneAsset = Missing<void, const std::string&, Scene&>("scene loading");
  s.unloadSceneAssets = Missing<void>("scene loading");
  s.hideEntities = Missing<void>("entities");
  return s;
}

}  // namespace

// The factory makes a newly created table start with Defaults() instead of with empty functions.
SceneLinks& SceneLinks::Current() {
  return GameContext::Current<SceneLinks>([] { return std::make_unique<SceneLinks>(Defaults()); });
}

// Assigns into the existing table, so references taken from Current() stay valid and see the
// defaults. Hooks installed earlier, for example by LinkSceneManagers, are lost and must be linked
// again.
void SceneLinks::Reset() { Current() = Defaults(); }

}  // namespace game
