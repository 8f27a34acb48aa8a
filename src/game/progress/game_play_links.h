#pragma once
// What the special-play manager reads and calls in parts built elsewhere: the design rows, the
// scene's bought unlocks, the spawner's thief settings, the profile's first-wine flag, the live
// scene's camera tour, and for the staged flows the camera rig, the trade pad, the player and the
// main form. A link not set yet logs that it is not built and answers "nothing".
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/data/activity_rows.h"
#include "game/data/stage_rows.h"
#include "kit/camera/camera_brain.h"

namespace engine {
class GameObject;
}

namespace engine {
class Transform;
}
namespace fw {
class DataTableService;
}

namespace game {

// The virtual cameras the flows blend to (FishPier: the camera of the pier the player works).
enum class PlayCamera { Normal, FishCar, Bucket, ShowWonder, WonderPoint, FishPier };

// The terms a flow puts a trade pad up with.
struct TradeTerms {
  int needMoney = 0;
  int itemId = 0;
  bool isNeedVideo = false;
  std::string iconName;
  bool needDestroy = true;
  float cd = 1.0f;
  bool notTradeItem = false;
};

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

  // --- The staged flows ----------------------------------------------------------------------
  // Blends the rig to the camera and calls `onBlended` when the blend is over; false when the rig
  // refused (camera missing or off), in which case `onBlended` is dropped.
  std::function<bool(PlayCamera, kit::BlendStyle, std::function<void()> onBlended, float seconds)> activeCamera;
  std::function<void(bool)> setAutoFollow;
  // Makes `pad` a trade pad with these terms; `onTrade` gets the handed item's model (null for an
  // action-only pad). False (logged) when the pad could not be set up.
  std::function<bool(engine::GameObject& pad, const TradeTerms&, std::function<void(engine::GameObject*)> onTrade)>
      initTradePad;
  // The live player's work-progress marker hidden.
  std::function<void()> hidePlayerWorkProgress;
  // The main form's content root shown or hidden.
  std::function<void(engine::GameObject& mainForm, bool shown)> showMainContent;
  // The player back from the stage dance (position, turn, work state, carried stack); false when
  // there is no player.
  std::function<bool()> endPlayerDance;
  // The live scene's camera visit to a point (hold 2 s); `atEnd` when the view has narrowed.
  std::function<void(engine::Vec3 point, std::function<void()> atEnd)> cameraVisit;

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
