#pragma once
// Brings the non-player characters into the scene: customers every 2 s up to the customer limit,
// the rich man and the big eater on their own timers, the thief, the hired staff.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/world/life_cycle.h"

namespace game {

class Npc;
class Scene;
class ISceneBuilding;
class WaitArea;

// What the spawner needs of a character it made.
class ISpawnedNpc {
 public:
  virtual ~ISpawnedNpc() = default;
  virtual int TypeId() const = 0;
  virtual int Sid() const = 0;
  virtual bool HasAgent() const = 0;
  virtual std::string StateName() const = 0;
  virtual void InitData() = 0;
  virtual void Destroy() = 0;
  // The character's model root, null until its model has loaded.
  virtual engine::Transform* ModelRoot() const = 0;
  // The character itself, for the callers that drive it (the stage's viewers); null when none.
  virtual Npc* AsNpc() const { return nullptr; }
};

enum class CustomerKind { Ordinary, RichMan, BigEater };

// The characters themselves are made by the characters' code; until it is wired in, each hook
// logs "not built" once and makes nothing.
struct SpawnerLinks {
  // A customer sent to the hall queue's place `waitIndex` at `waitPos`.
  std::function<std::shared_ptr<ISpawnedNpc>(int id, CustomerKind kind, engine::Transform* parent, int waitIndex,
                                             engine::Vec3 waitPos)>
      makeCustomer;
  std::function<std::shared_ptr<ISpawnedNpc>(int id, int type, engine::Transform* parent)> makeStaff;
  // A stage viewer placed at `parent`, heading for the viewer place `target`.
  std::function<std::shared_ptr<ISpawnedNpc>(engine::Transform* parent, engine::Transform* target)> makeViewer;
  // Places the thief (look row 8888) heading for the register; false when nothing was placed.
  std::function<bool(int id, int type, engine::Transform* point, ISceneBuilding& target)> makeThief;
  // `Type` of a CharacterBase row; none (logged) when the row is missing.
  std::function<std::optional<int>(int id)> characterType;
  std::function<std::vector<int>()> hiredStaff;
  std::function<std::vector<int>()> boughtUnlocks;
  std::function<bool()> richManUnlocked;
  std::function<bool()> thiefUnlocked;
  std::function<bool()> bigEaterUnlocked;
  std::function<bool()> investigationEnded;
  std::function<bool()> grasshopperPlaying;

  static SpawnerLinks& Current();
  static void Reset();
};

class SpawnerManager : public ILifeCycle {
 public:
  static constexpr int FISH_TYPE = 20000, KITCHEN_TYPE = 30000, DESK_TYPE = 40000, CASH_TYPE = 50000,
                       BIG_SHIP_TYPE = 60000;
  static constexpr const char* kLeavingState = "VornhaleGames.DisapperState";

  static SpawnerManager& Instance();

  // `scene` is the game's current scene (null in tests of the timers alone).
  void Init(Scene* scene);
  void Init() override { Init(_scene); }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shut() override;
  // The scene object is going away: nothing of it may be reached any more.
  void ForgetScene(const Scene* scene) {
    if (_scene == scene) _scene = nullptr;
  }

  void SetThielfSpawnInfo(const std::string& points, const std::string& rate, int thielfId);
  // The thief settings as the stage handed them over.
  int ThielfId() const { return _thielfId; }
  const std::vector<int>& ThielfSpawnRates() const { return _thielfSpawnRates; }
  const std::string& ThielfSpawnPointNames() const { return _thielfSpawnPointNames; }
  void InitSpawnPoints(engine::Transform* root, engine::Transform* thielfRoot);
  void SetEndPoint(engine::Transform* endPoint, engine::Transform* thielfEndPoint);
  engine::Transform* GetEndPoint() const { return _endPoint.Get(); }
  engine::Transform* GetThielfEndPoint() const { return _thielfEndPoint.Get(); }

  void RefreshStaff();
  void AddStaff(int id, const std::function<void(ISpawnedNpc&)>& callback = nullptr);
  // A stage viewer at `parent` bound for `target`, kept in the list of characters; null when none was made.
  std::shared_ptr<ISpawnedNpc> AddViewer(engine::Transform* parent, engine::Transform* target);
  void RefreshNpc(int unlockId);
  void RefreshNpcData();
  void SpawnThielf();
  void SpawnRichMan() { SpawnCustomer(9999, CustomerKind::RichMan); }
  void SpawnStomachNpc() { SpawnCustomer(8887, CustomerKind::BigEater); }

  void AddNpc(const std::shared_ptr<ISpawnedNpc>& npc);
  void RemoveNpc(const ISpawnedNpc* npc);
  std::vector<std::shared_ptr<ISpawnedNpc>> GetNpcsByType(int type) const;
  ISpawnedNpc* GetNpc(int sid) const;
  const std::vector<int>& GetCustomerIds() const { return _customerIds; }
  int NpcLimit() const { return _npcLimite; }
  bool IsCashIsEnough = false;

  bool CheckCanSpawn() const;
  // The thief point for a draw r in [0, 10): the first whose running weight sum exceeds r, else 0.
  static int ChooseThiefPoint(const std::vector<int>& weights, int r);

 private:
  void ResetCustomerIds(const std::string& guestId);
  void Spawn();
  void SpawnCustomer(int id, CustomerKind kind);
  WaitArea* Hall() const;

  float _timer = 0, _interval = 2;
  Scene* _scene = nullptr;
  std::vector<std::shared_ptr<ISpawnedNpc>> _allNpc;
  std::vector<int> _customerIds;
  int _npcLimite = 0;
  std::vector<engine::Handle<engine::Transform>> _points;
  engine::Handle<engine::Transform> _endPoint, _thielfEndPoint;
  std::vector<engine::Handle<engine::Transform>> _thielfSpawnPoints;
  std::vector<int> _thielfSpawnRates;
  std::string _thielfSpawnPointNames;
  float _thielfTimer = 0, _thielfSpawnInterval = 0;
  int _thielfId = 0;
  float _richManSpawnTimer = 0, _richManSpawnInterval = 0;
  float _stomachTimer = 0, _stomachSpawnerInterval = 0;
};

// Start-up: the special-play manager hands each stage's thief settings to this spawner.
void LinkThiefSettingsToSpawner();

}  // namespace game
