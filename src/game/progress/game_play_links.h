#pragma once
// What the special-play manager reads and calls in parts built elsewhere: the design rows, the
// scene's bought unlocks, the spawner's thief settings, the profile's first-wine flag and the live
// scene's camera tour. A link not set yet logs that it is not built and answers "nothing".
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/data/activity_rows.h"
#include "game/data/stage_rows.h"

namespace engine {
class Transform;
}
namespace fw {
class DataTableService;
}

namespace game {

struct GamePlayLinks {
  std::function<const TBStageBase*(int sceneId)> stageRow;
  std::function<const TBSpecialPlay*(int id)> specialPlayRow;
  // The first grasshopper row of the scene in table order; null when it has none.
  std::function<const TBLocus*(int sceneId)> locusOfScene;
  // The scene's bought unlock ids in purchase order.
  std::function<std::vector<int>()> boughtUnlocks;
  std::function<void(const std::string& flushed, const std::string& probability, int type)> setThiefSpawnInfo;
  std::function<void(bool)> setFirstMakeWine;
  // The normal camera visits each point, then returns to the player.
  std::function<void(const std::vector<engine::Vec3>& points)> cameraTour;
  // The scene's day-and-night clock, run while the scene's day-and-night play is open.
  struct DayAndNight {
    std::function<void(int sceneId)> init;
    std::function<void(engine::Transform* sceneRoot)> sceneLoaded;
    std::function<void(float elapse, float realElapse)> update;
    std::function<void()> shut;
  } dayAndNight;

  // The three table links read the service's loaded tables.
  void UseTables(const fw::DataTableService& tables);
  // The bought unlocks of the running game's current progress and the profile's first-wine flag.
  void UseRunningGame();

  static GamePlayLinks& Current();
  static void Reset() { Current() = GamePlayLinks{}; }
};

// Start-up: the links to the tables, the running game and the profile.
void InstallGamePlayLinks(const fw::DataTableService& tables);

}  // namespace game
