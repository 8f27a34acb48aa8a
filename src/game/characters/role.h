#pragma once
// The plain object behind every walking character: ids, level row, pooled model with its
// animator, the carried stack, the work-station status and the world marker. Buildings, stations
// and pads call the virtual operations without knowing the kind of character.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/carried_item.h"
#include "game/characters/character_world.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Game;
class LinkRole;
class Mover;
struct TBCharacterUpgradeBase;

enum class ChargedStatus { CS_NONE = 0, CS_START = 1, CS_ING = 2, CS_END = 3 };

enum RoleType { kRolePlayer = 1, kRoleCustomer = 2, kRoleCarrier = 3, kRoleCook = 4, kRoleCashier = 5,
                kRoleThief = 6, kRoleCleaner = 7, kRoleFisher = 8, kRoleViewer = 9 };

class Role {
 public:
  explicit Role(int tid);
  virtual ~Role();
  Role(const Role&) = delete;
  Role& operator=(const Role&) = delete;

  std::shared_ptr<IRoleHud> HUD;
  engine::Handle<engine::GameObject> ResetEffect;
  const TBCharacterUpgradeBase* Base = nullptr;
  int Level = 0;
  int Capacity = 0;
  int Sid = 0;
  std::string PrefabName;
  engine::Handle<engine::Transform> Parent;
  int Tid = 0;
  int TypeId = 0;
  ChargedStatus chargedStatus = ChargedStatus::CS_NONE;
  bool IsMove = false;
  IWorkStation* ChargedManager = nullptr;

  virtual void PlayAction(const std::string& action, bool focus = false);
  virtual void Init(engine::Transform* parent, engine::Transform* camera);
  virtual void InitData();
  void AddItem(const ItemPtr& item);
  void DestroyItem(const ItemPtr& item);
  virtual void Discard() {}
  virtual void OnLoadCompleted() {}
  virtual void Take(IRoleBuilding& /*build*/) {}
  virtual void Put(IRoleBuilding& /*build*/) {}
  virtual void SetAnimatorSpeed();
  void Disappear();
  virtual void Destroy();
  virtual void SetPosition(engine::Vec3 /*pos*/) {}
  virtual void SetRotation(engine::Quat /*rotation*/) {}
  virtual void SetForward(engine::Vec3 /*forward*/) {}
  virtual bool CanCharged() { return false; }
  virtual void SetActiveAttach(bool active);
  // Dozing stays out of the StopMove path: a player posed by a side activity keeps its pose.
  virtual bool KeepsPoseOnStop() const { return false; }
  // Runs first in LoadModel: a kind that chooses its own look sets PrefabName here.
  virtual void PickModel() {}

  const std::string& GetCurrentActionName() const { return _currentAction; }
  void SpecialPlayAcion(const std::string& action);
  engine::Transform* GetRoot() const;
  engine::Transform* Transform() const { return GetRoot(); }
  engine::Transform* GetAttachPoint() const { return _itemAttach.Get(); }
  std::vector<ItemPtr>& GetAllItems() { return _items; }
  float Height() const { return _height; }
  void ReCalcHeight();
  bool IsFull() const { return Capacity == static_cast<int>(_items.size()); }
  Mover* GetMover() const { return _mover.Get(); }
  void LoadModel();
  void StopMove();
  void LoadResetEffect();
  void SetResetEffectState(bool active);
  void StartCharged();
  bool StayCharged(float t);
  void StopCharged();
  std::string RandomCharacters(const std::string& characterData);

  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  engine::Animator* GetAnimator() const { return _animator.Get(); }
  engine::GameObject* Model() const { return _model.Get(); }
  // Lets callbacks that may outlive the character (timers, flights) tell that it is gone.
  std::weak_ptr<const int> LifeToken() const { return _life; }

 protected:
  // Hands the model and its link back to their pools; the items stay.
  void ReleaseModel();
  void AttachLink(engine::GameObject* model);
  static float ItemHeight(const Item& item);
  static void RecycleToPool(const std::string& pool, engine::GameObject* go);
  static engine::GameObject* SpawnFromPool(const std::string& pool, bool active);

  engine::Handle<engine::GameObject> _model;
  engine::Handle<engine::Transform> _itemAttach;
  float _height = 0;
  float _speed = 0;
  Game* _game = nullptr;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<Mover> _mover;
  std::vector<ItemPtr> _items;
  engine::Handle<LinkRole> _linkRole;
  std::string _currentAction;
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace game
