#pragma once
// What the buildings call in the frame, progress and world services. Each service is a hook;
// one that is not wired yet logs "not built" (once per hook) and answers the safe "no": nothing
// spawns, nothing is stored, no level applies. Tests and the scene wire their own.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class Transform;
class Collider;
}  // namespace engine

namespace fw {
template <class TRow>
class DataTable;
}

namespace game {

class Building;
class StationWorker;
struct TBItemBase;
struct TBBuildUpgradeBase;

// One item flight: `trans` rises on an arc and lands on `end` (followed, `height` above it) or on
// the fixed `endPos`, after `duration` seconds; `onLand` runs once.
struct BuildingFlight {
  engine::Transform* trans = nullptr;
  engine::Vec3 startPos;
  engine::Transform* end = nullptr;
  engine::Vec3 endPos;
  float height = 0;
  float arc = 2;
  float duration = 0;
  std::function<void()> onLand;
};

// A shelf's capacity marker.
class ICapacityHud {
 public:
  virtual ~ICapacityHud() = default;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetCapacity(int count, int capacity) = 0;
  virtual void SetWorldPosition(engine::Vec3 pos) = 0;
};

struct BuildingWorld {
  // Frame services.
  std::function<const fw::DataTable<TBItemBase>*()> itemTable;
  std::function<engine::GameObject*(const std::string& pool, bool active)> spawn;
  std::function<void(const std::string& pool, engine::GameObject* go)> recycle;
  std::function<int(int audioId, const std::string& group)> playSound;  // serial id, -1 none
  std::function<void(int serialId)> stopSound;
  // An empty param fires the event without data.
  std::function<void(int eventId, std::any param, const void* sender)> fire;
  std::function<void(int eventId, const void* owner, std::function<void()> handler)> subscribe;
  std::function<void(int eventId, const void* owner)> unsubscribe;
  std::function<void(double delay, std::function<void()> fn)> addTimer;
  std::function<void(int wordsId)> showTip;
  std::function<bool(int constId, std::string& text)> constText;
  std::function<float()> delaySleep;               // tuning record, 2 s there
  std::function<float()> buildLvUpEffectDuration;  // tuning record, 2 s there

  std::function<int()> sceneId;  // the current scene's id: prefix of stored keys

  // Progress.
  std::function<int(int buildingId)> buildingLevel;  // -1: no level entry
  std::function<const TBBuildUpgradeBase*(int buildingId, int level)> buildBaseData;
  std::function<bool(const std::string& key, std::string& value)> getString;
  std::function<void(const std::string& key, const std::string& value)> setString;
  std::function<int()> guideStep;
  std::function<bool()> needShowCoconutChicken;
  std::function<void()> clearNeedShowCoconutChicken;

  // World.
  std::function<std::vector<Building*>(int buildingType)> buildingsOfType;
  std::function<bool(const Building&)> isBuildingUnlocked;
  std::function<bool(int buildingType)> isUnlockByBuildType;
  std::function<bool(int id)> isSpecialPlayId;  // the special-play table has this row
  std::function<bool(int playId)> isPlayUnlock;
  std::function<int(BuildingFlight flight)> fly;  // flight id
  std::function<void(int flightId)> cancelFly;
  std::function<std::shared_ptr<ICapacityHud>(engine::Transform* over)> createCapacityHud;
  std::function<engine::GameObject*(const std::string& name, float seconds, engine::Vec3 at)> showEffect;
  std::function<void(engine::GameObject* effect)> clearEffect;
  std::function<engine::Transform*()> hudRoot;
  std::function<StationWorker*(engine::Collider& other)> workerOf;
  std::function<void(engine::GameObject& root, class IZoneOwner& owner)> adoptTriggerZones;

  // Special plays around the cutting kitchen.
  std::function<bool()> bigFishCarWaiting;
  std::function<bool()> playerHoldsBigFish;
  std::function<void()> clearHoldBigFish;
  std::function<void()> startBigFishPlay;
  std::function<bool()> wineOnTable;
  std::function<void()> wineRemake;
  std::function<void()> bigFishServedGuide;  // at big-fish guide step 1008
  std::function<void()> wineServedGuide;     // at wine guide step 1005

  static BuildingWorld& Current();
};

// Logs "<what> not built" once per name; a missing hook answers the caller's safe default.
void LogNotBuilt(const std::string& what);

// Thin calls with the safe defaults.
namespace bworld {
const TBItemBase* ItemRow(int itemId);
engine::GameObject* Spawn(const std::string& pool, bool active = true);
void Recycle(const std::string& pool, engine::GameObject* go);
int PlaySound(int audioId, const std::string& group = "Scene");
void StopSound(int serialId);
void Fire(int eventId, std::any param, const void* sender);
// Flies the model; without a flight service it is placed on its end at once (the item is kept).
int Fly(BuildingFlight flight);
void CancelFly(int flightId);
int ConstInt(int constId, int def);
float ConstFloat(int constId, float def);
}  // namespace bworld

}  // namespace game
