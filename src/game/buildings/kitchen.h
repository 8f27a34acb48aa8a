#pragma once
// The heart of the service loop: raw items stack on shelves, seats queue orders, and while a
// worker is charged the kitchen cooks the head order and flies the dish to the seat.
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/food_container.h"
#include "game/buildings/food_order.h"
#include "game/buildings/food_point.h"
#include "game/buildings/food_point_slot.h"
#include "game/buildings/kitchen_helper.h"
#include "game/buildings/owner_interfaces.h"

namespace engine {
class Animator;
}

namespace game {

inline constexpr int kEventBuildingChangeModel = 142;
inline constexpr int kEventFoodContainerUnlock = 143;
inline constexpr int kEventCheckPointUnlock = 106;
inline constexpr int kEventGuideCook = 125;

class Kitchen : public Building, public IZoneOwner, public ISerilizeItem {
 public:
  Kitchen() = default;
  Kitchen(const Kitchen& other);
  ~Kitchen() override;

  std::vector<FoodPoint> FoodPoints;
  // Content names the shelf places through their objects; they fill FoodPoints at creation.
  std::vector<engine::Handle<FoodPointSlot>> FoodPointSlots;
  engine::Handle<engine::Transform> WorkPosition;
  engine::Handle<engine::Transform> FoodPosition;
  game::CookType CookType = game::CookType::Cook;
  int Capacity = 10;
  kitchenHeplerBase* KitchenHelper = nullptr;
  FoodOrderPtr CurrentFoodOrdel;

  // Building
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  // A desktop quit comes without a trip to the background first: the state is stored all the same.
  void OnApplicationQuit() override { OnApplicationPause(true); }
  bool IsFull() override { return !GetLackItem().has_value(); }
  bool IsEmpty() override;
  bool PutItem(const ItemPtr& item, std::function<void()> action) override;
  std::optional<LackItem> GetLackItem() override;
  int GetLackWeight() override;
  engine::Transform* GetWorkTrans() override { return WorkPosition.Get(); }
  engine::GameObject* GetTakePoint() override;
  void InitBuildData(bool needEffect) override;
  void ChangeModel() override;

  // Zones, store, cooking
  void TriggerEnter(StationWorker& role, engine::Transform& t) override;
  void TriggerExit(StationWorker& role, engine::Transform& t) override;
  void TriggerStay(StationWorker& role, engine::Transform& t) override;
  void SerilizeItem() override;
  void DeserilizeItem() override;
  bool Cook();
  void Comsume();
  bool CanCook(FoodOrderPtr& order);

  // One frame of the cook cycle with the scaled frame time (the per-frame handler runs it).
  void Tick(float dt);

  void PlaceOrder(IKitchenSeat& sitState);
  void RemoveOrder(IKitchenSeat& sitState);
  std::deque<FoodOrderPtr>& Orders() { return _orders; }
  FoodPoint* GetFoodPoint(int itemId);
  FoodContainer* GetFoodContainer(const FoodPoint& point);
  std::vector<std::unique_ptr<FoodContainer>>& Containers() { return _foodContainers; }
  bool IsBigFishEmpty() const;
  bool IsWineEmpty() const;
  bool CanShowStomach();
  template <class T>
  void DynamicSwitchHelper() {
    static_assert(std::is_base_of_v<kitchenHeplerBase, T>, "a cooking strategy");
    SwitchHelper(std::make_unique<T>(*this));
  }
  void SetStomachOrder(IKitchenSeat& sit);
  void ResetNormalHelper();
  void SetHasStomach(bool flag) { _hasStomach = flag; }
  static bool IsSpecailItem(const Item& item);
  void RefreshCapacityHud(FoodContainer& container);
  void SetShelvesDisplay();
  void OnCheckPointUnlock();

  CookState State() const { return _cookState; }
  float Interval() const { return _interval; }
  bool IsStomach() const { return _isStomach; }
  bool HasStomach() const { return _hasStomach; }

 private:
  void SwitchHelper(std::unique_ptr<kitchenHeplerBase> helper);
  void OnChargedSucceeded();
  void MakeShelves();
  void SubscribeUnlocks();
  bool SwapModel();
  void ShowLevelUpEffect();
  std::string StoreKey() const;
  bool ProducersCanSupply(int foodId) const;

  std::deque<FoodOrderPtr> _orders;
  CookState _cookState = CookState::CS_COOK_NONE;
  std::vector<std::unique_ptr<FoodContainer>> _foodContainers;
  engine::Handle<engine::Transform> _takeTrans;
  float _interval = 0;
  float _delaySleep = 0;
  std::function<void()> _chargedSucced;
  engine::Handle<engine::Animator> _biaoshiAni;
  std::unique_ptr<kitchenHeplerBase> normalHelper;
  std::unique_ptr<kitchenHeplerBase> _stomachHelper;
  // A strategy switched away from inside its own call; dropped at the next frame.
  std::unique_ptr<kitchenHeplerBase> _retiredHelper;
  bool _isStomach = false;
  bool _hasStomach = false;
  bool _subscribed = false;
};

}  // namespace game
