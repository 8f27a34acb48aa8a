#pragma once
// Turns carried input items into a product: each input takes a slot of its kind; while every kind
// holds one and the product slots have room, the production animation makes a product on the
// next slot. Held inputs and products are kept in the settings store.
#include <map>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/comsume_item.h"
#include "game/buildings/owner_interfaces.h"

namespace game {

class Behaiver;
struct TBItemBase;

class Factory : public Building, public IBehaivierOwner, public IZoneOwner {
 public:
  Factory() = default;
  Factory(const Factory& other);

  int ProductItemId = 0;
  std::vector<engine::Handle<engine::Transform>> ProductPoints;
  std::vector<engine::Handle<ComsumeItem>> ComsumeItems;
  float ProductInterval = 0;
  engine::Handle<engine::Transform> PutCollider;
  engine::Handle<engine::Transform> TakeCollider;
  engine::Handle<engine::Transform> EndPoint;
  bool IsProducting = false;

  void Awake() override;
  void Update() override { Tick(); }
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // A desktop quit comes without a trip to the background first: the state is stored all the same.
  void OnApplicationQuit() override { OnApplicationPause(true); }

  bool IsEmpty() override { return _products.empty(); }
  bool PutItem(const ItemPtr& item, std::function<void()> action) override;
  ItemPtr TakeItem() override;
  std::optional<LackItem> GetLackItem() override;
  void InitBuildData(bool needEffect) override;
  std::vector<engine::Transform*> GetProductPoint() override;
  void EndProduct(int index) override;
  virtual void Comsume(const ItemPtr& item);

  void TriggerEnter(StationWorker&, engine::Transform&) override {}
  void TriggerExit(StationWorker&, engine::Transform&) override {}
  void TriggerStay(StationWorker& role, engine::Transform& t) override;

  // One frame of the production gate.
  void Tick();
  void SerilizeItem();

  const std::map<int, std::vector<ItemPtr>>& GetComsumeItemList() const { return _comsumeItemList; }
  const std::vector<ItemPtr>& Products() const { return _products; }
  int PutMax() const { return _putMax; }
  int TakeMax() const { return _takeMax; }
  bool IsComsuming() const { return _isComsuming; }

 private:
  std::string KeyOf(int itemId) const;
  ComsumeItem* KindOf(int itemId) const;
  // Most products / inputs of a kind the slots can show.
  int ProductRoom() const;
  int InputRoom(const ComsumeItem& kind) const;
  void RemoveItem(ComsumeItem& kind);

  std::map<int, std::vector<ItemPtr>> _comsumeItemList;
  const TBItemBase* _row = nullptr;
  Behaiver* _behaiver = nullptr;
  std::vector<ItemPtr> _products;
  int _putMax = 0;
  int _takeMax = 0;
  bool _isComsuming = false;
  bool _restored = false;
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace game
