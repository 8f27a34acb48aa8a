#pragma once
// The fishing pier: a worker charged at the fishing spot throws the rod, waits its fishing time and
// lands a catch; fish fly from the water onto a basket stack the player and the carriers take from.
// The basket is kept in the settings store as the list of its item ids.
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/owner_interfaces.h"

namespace engine {
class Animator;
}

namespace game {

struct TBItemBase;

inline constexpr int kEventFishPlay = 103;         // CE_FishPlay, with bool: the fishing button
inline constexpr int kEventGuideFishing = 121;     // GuideFishing
inline constexpr int kEventGuideFishingAdd = 122;  // GuideFishingADD

enum class FisherState { FS_FISH_NONE = 0, FS_FISH_START = 1, FS_FISH_ING = 2, FS_FISH_END = 3 };

class FishingFarm : public Building, public IZoneOwner, public ISerilizeItem {
 public:
  FishingFarm() = default;
  FishingFarm(const FishingFarm& other);

  int ProductItemId = 0;
  int ProductNumInOnce = 1;
  engine::Handle<engine::Transform> ProductPoint;
  engine::Handle<engine::Transform> WorkPonit;
  engine::Handle<engine::Transform> FishStart;
  engine::Handle<engine::Transform> BasketPoint;
  // The fishing view's camera; the special-play manager blends to it.
  engine::Handle<engine::Transform> VirtualCamera;
  int TakeMax = 20;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // A desktop quit comes without a trip to the background first: the state is stored all the same.
  void OnApplicationQuit() override { OnApplicationPause(true); }

  bool IsFull() override;
  bool IsEmpty() override { return _products.empty(); }
  ItemPtr TakeItem() override;
  engine::Transform* GetWorkTrans() override { return WorkPonit.Get(); }
  engine::GameObject* GetTakePoint() override;

  // Lands a catch of that item: up to ProductNumInOnce fish, fewer when the basket fills.
  void EndProduct(int itemId);
  void PlayFishEffect(bool play);
  void SuccessCharged();
  void ClearWorkStatus();
  void SerilizeItem() override;
  void DeserilizeItem() override;

  void TriggerEnter(StationWorker& role, engine::Transform& t) override;
  void TriggerExit(StationWorker& role, engine::Transform& t) override;
  void TriggerStay(StationWorker& role, engine::Transform& t) override;

  // One frame of the charge and the fishing cycle with the scaled frame time.
  void Tick(float dt);

  const std::vector<ItemPtr>& Products() const { return _products; }
  FisherState State() const { return _fishState; }
  float TotalTimer() const { return _totalTimer; }

 private:
  std::string StoreKey() const;
  bool IsBasketZone(const engine::Transform& t) const { return ProductPoint && &t == ProductPoint.Get(); }
  bool IsWorkZone(const engine::Transform& t) const { return WorkPonit && &t == WorkPonit.Get(); }
  void Launch(const ItemPtr& item, float height);
  void Land(const ItemPtr& item, float height);

  std::vector<ItemPtr> _products;
  const TBItemBase* _row = nullptr;
  FisherState _fishState = FisherState::FS_FISH_NONE;
  engine::Handle<engine::GameObject> _fishEffect;
  float _totalTimer = 0;
  float _delaySleep = 0;
  std::function<void()> _chargedSucced;
  engine::Handle<engine::Animator> _biaoshiAni;
  bool _noFishTimeLogged = false;
  // Timers and flights that outlive the pier see it is gone.
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace game
