#pragma once
// The live scene: enters a scene, indexes what its asset holds, places the player and the unlock
// pads, ticks the scene managers, applies each bought unlock, and tears it all down on leaving.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/frame/game_hooks.h"
#include "game/world/scene_building.h"

namespace engine {
class GameObject;
}

namespace game {

class ISceneBuilding;
class ISceneWave;
class ISpawnedNpc;
class Player;
class Thielf;
class WaitArea;

class Scene : public SceneHost {
 public:
  static constexpr int kPlayerRoleId = 10001;

  engine::Handle<engine::Transform> StartPoint;
  engine::Handle<WaitArea> HallWaitArea;
  engine::Handle<engine::GameObject> SceneSwitch;
  bool HasThielfInScene = false;
  // The grasshopper wave of this scene's content (made after each load; null without one).
  std::unique_ptr<ISceneWave> CurrentGrasshopperWave;
  engine::Handle<engine::GameObject> TempCameraGo;
  std::map<int32_t, std::vector<ISceneBuilding*>> BuildsByType;

  Scene();  // out of line: the scene owns its player and thief, types this header only names
  ~Scene() override;
  void OnEnter() override;
  // The scene asset has loaded. False (with every missing object named in the log) when the asset
  // lacks an object the scene cannot run without.
  bool OnLoadSceneSuccess();
  void Update(float elapseSeconds, float realElapseSeconds);
  void Update(double elapse, double realElapse) override {
    Update(static_cast<float>(elapse), static_cast<float>(realElapse));
  }
  bool IsCompelted() const override { return _isCompelted; }
  // Event Unlock (100): [unlock id, UnlockType].
  void OnUnlockHandle(int unlockId, int unlockType);
  void OnLeave() override;
  void OnBackground() override;

  ISceneBuilding* GetBuildingById(int32_t buildingId) const;
  engine::GameObject* GetBuildingObject(int32_t buildingId) const;
  const std::map<int32_t, ISceneBuilding*>& GetAllBuilding() const { return _buildingDict; }
  bool IsUnlockBuilding(int32_t buildingId) const;
  bool IsUnlockByBuildType(int32_t type) const;
  engine::Transform* GetWorld() const { return _world.Get(); }
  engine::Transform* Root() const { return _root.Get(); }
  Player* GetPlayer() const { return _player.get(); }
  void RemovePlayer();
  void ShowLockPoint();
  void ShowLockPointById(int id);
  void ShowUnlockBuilding();

  // Cash a big eater dropped on the ground, picked up by walking near it.
  void AddCash(engine::GameObject* bill);
  void CheckCashUpdate(float elapseSeconds);
  bool CheckPickUp() const;
  // The bills lying on the street hang under this object; null before the first one.
  engine::GameObject* GroundCash() const { return _flyCashRoot.Get(); }
  int CashFly2Player();
  void ClearCash();
  // Camera tours: to a point (or following a character's model root), holding `stopTimer` seconds,
  // then back to the player; and over a list of points, 3n + 1 s for n points.
  void StartAutoCameraFollow(engine::Vec3 endPos, engine::Transform* role, std::function<void()> endBack,
                             bool isFov, float stopTimer);
  void StartAutoCameraFollowList(const std::vector<engine::Vec3>& points);

  // The thief in the scene (one at a time), held here rather than in the spawner's list.
  Thielf* GetThielf() const { return _thielf.get(); }
  void SetThielf(std::unique_ptr<Thielf> thielf);
  // Destroys that thief and clears the scene's record of it; any other thief is left alone.
  void RemoveThielf(Thielf& thielf);

  // Developer panel.
  void GMUnlockById(int id);
  void AddThielf();
  void AddRichMan();
  void AddFish();

  // Event DetectiveComing (110): the cut-scene camera and the thief cut scene.
  void OnDetectiveComing();
  void ActiveTimeline(bool isActive);

  // Value of one bill on the ground: BigEater / (2 x Const 33), 0 when either is missing or 0.
  int GroundBillValue() const;

 private:
  void IndexBuildings();
  void AddPlayer();
  void ShowPad(int id, int paid);
  void SetBuildingActive(int32_t id);
  void ShowNewStaff(ISpawnedNpc& staff);

  bool _isCompelted = false;
  bool _subscribed = false;
  engine::Handle<engine::Transform> _world;
  engine::Handle<engine::Transform> _root;
  std::unique_ptr<Player> _player;
  std::unique_ptr<Thielf> _thielf;
  engine::Handle<engine::GameObject> _timelineRoot;
  std::map<int32_t, ISceneBuilding*> _buildingDict;
  std::map<int32_t, engine::Handle<engine::Component>> _buildingObjects;
  std::vector<std::unique_ptr<ISceneBuilding>> _buildingRefs;  // views of the buildings' own base
  engine::Handle<engine::GameObject> _flyCashRoot;
  float _cashCheckInterval = 0;
  // Lives from load success to leaving: delayed work of a scene that has been left finds it gone.
  std::shared_ptr<bool> _live;
};

}  // namespace game
