#pragma once
// A seat at a dining table: where the customer sits and eats, and the run-time state that follows
// one customer from sitting down, dish after dish, to standing up, then the dirt until cleaned.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/charged_manager.h"
#include "game/buildings/food_order.h"
#include "game/buildings/item.h"

namespace game {

class DiningTable;
class Kitchen;
class StationWorker;

struct SitPoint {
  engine::Handle<engine::Transform> SitTransform;
  engine::Handle<engine::Transform> EatTransform;
  engine::Handle<engine::Transform> TrrigerArea;
};

enum class CleanState { CS_DIRTY = 1, CS_CLEANING = 2, CS_VERY_CLEAN = 3 };
enum class EatState { ES_NONE = 0, ES_EAT = 1 };
enum class SitModel { Normal = 0, Stomach = 1 };

class SitPointState;

// What a seat needs of its customer; the customer layer adapts to this.
class ISeatCustomer {
 public:
  virtual ~ISeatCustomer() = default;
  virtual void PlayAction(const std::string& action) = 0;
  virtual void Warp(engine::Vec3 pos) = 0;
  virtual void SetForward(engine::Vec3 forward) = 0;
  virtual void SavaSitInfo(Kitchen* kitchen, SitPointState* seat) = 0;
  virtual void Sit(SitPointState& seat) = 0;
  virtual void StartEat(int itemId) = 0;
  virtual void EndEat(int itemId) = 0;
  virtual void AddGoalCompeleteNum() = 0;
  virtual bool CurrentGoalFinished() const = 0;
  virtual void StandUp() = 0;
  virtual bool IsStomach() const = 0;
  virtual float StomachEatTimer() const = 0;
  virtual void AddEatStomach() = 0;
  virtual bool IsEatStomachCompelted() const = 0;
};

// What a seat needs of the world beyond the building hooks: the cleaner's level, the hired
// cleaner's goal, the tuning record and the big eater's effect.
struct SeatLinks {
  std::function<float()> eatSpeed;                       // tuning record; 2 s there
  std::function<float(StationWorker& cleaner)> cleanSpeed;  // its character-level row's CleanSpeed
  std::function<bool(StationWorker& cleaner)> isCleanner;   // a hired cleaner
  std::function<void(StationWorker& cleaner)> cleanerGoalDone;
  std::function<void(StationWorker& cleaner, engine::Vec3 toward)> faceToward;
  std::function<class Building*(int buildingId)> buildingById;  // the scene's building

  static SeatLinks& Current();
};

class SitPointState : public IKitchenSeat {
 public:
  SitPointState(DiningTable* owner, const SitPoint& point) : table(owner), Point(point) {}
  SitPointState(const SitPointState&) = delete;
  SitPointState& operator=(const SitPointState&) = delete;
  ~SitPointState() override;

  bool Unlock = true;
  DiningTable* table = nullptr;
  SitPoint Point;
  bool IsLocked = false;
  bool IsBusy = false;
  ISeatCustomer* TheCustomer = nullptr;
  StationWorker* TheCleanner = nullptr;
  CleanState State = CleanState::CS_VERY_CLEAN;
  bool IsEatEnd = false;
  ItemPtr Item;
  engine::Handle<engine::GameObject> DirtyGO;
  game::EatState EatState = game::EatState::ES_NONE;
  game::SitModel SitModel = game::SitModel::Normal;
  std::unique_ptr<ChargedManager> chargedManager;
  bool IsItemFlying = false;

  void init();
  void SetModel(game::SitModel model) { SitModel = model; }
  void SetSit(ISeatCustomer& customer);
  void SetUp();
  void SetDirty(engine::GameObject* dirt);
  void ClearDirty(StationWorker& cleaner);
  void EndDirty();
  void SuccessCharged();
  void LeaveCharged();
  bool CanClear() const { return !IsBusy && State == CleanState::CS_DIRTY; }
  bool CheckCookingIsMine() const;
  void RemoveMyOrder();
  void ForceLeave();
  void Update(float dt);
  float Interval() const { return _interval; }
  const std::vector<ItemPtr>& StomachList() const { return _stomachList; }

  // IKitchenSeat
  engine::Transform* EatTransform() override { return Point.EatTransform.Get(); }
  void PutItem(const ItemPtr& item) override;
  void SetItemFlying(bool flying) override { IsItemFlying = flying; }
  void AddStomachCompelted() override;
  bool IsStomachCompelted() override;

 private:
  void RecycleDish(const ItemPtr& dish) const;

  float _interval = 0;
  std::function<void()> _chargedSucced;
  std::vector<ItemPtr> _stomachList;
  engine::Handle<engine::GameObject> _eatEffect;
};

}  // namespace game
