#pragma once
// A plant that grows products on its points by itself, one production after another, until every
// point carries one. Withered (by the grasshoppers) it drops them and grows nothing until healed.
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/owner_interfaces.h"

namespace game {

class Behaiver;
struct TBItemBase;

enum class HealthState { healthy = 0, illness = 1 };

class Farm : public Building, public IBehaivierOwner {
 public:
  Farm() = default;
  Farm(const Farm& other);

  int ProductItemId = 0;
  int ProductNumInOnce = 1;
  std::vector<engine::Handle<engine::Transform>> ProductPoints;
  bool NeedEmptyOnAwake = false;
  bool IsProducting = false;
  HealthState healthState = HealthState::healthy;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  bool IsFull() override { return _products.size() == ProductPoints.size(); }
  bool IsEmpty() override { return _products.empty(); }
  ItemPtr TakeItem() override;
  std::vector<engine::Transform*> GetProductPoint() override;
  void EndProduct(int index) override;
  virtual void Product();
  void Withered();
  void GetHealthy();

  // One frame: a production starts when there is room, none runs and the farm is healthy.
  void Tick();
  const std::vector<ItemPtr>& Products() const { return _products; }

 private:
  bool AddProduct(engine::Transform* point);

  std::vector<ItemPtr> _products;
  const TBItemBase* _row = nullptr;
  Behaiver* _behaiver = nullptr;
  engine::Handle<engine::GameObject> _model1, _model2;
};

}  // namespace game
