#pragma once
// A kitchen shelf: a pile of raw items of one group up to the place's capacity. The counted shelf
// holds one whole model served in portions.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "game/buildings/building_world.h"
#include "game/buildings/item.h"

namespace game {

class Kitchen;
struct FoodPoint;

class FoodContainer {
 public:
  FoodContainer(Kitchen& kitchen, FoodPoint& foodPoint, int capacity);
  virtual ~FoodContainer() = default;
  FoodContainer(const FoodContainer&) = delete;
  FoodContainer& operator=(const FoodContainer&) = delete;

  std::shared_ptr<ICapacityHud> HUD;
  bool IsCarryTarget = false;

  void SetUnlockState();
  virtual bool IsFull() const;
  virtual bool IsEmpty() const { return ItemList.empty(); }
  ItemPtr GetLastItem() const { return ItemList.empty() ? nullptr : ItemList.back(); }
  virtual void PutItem(const ItemPtr& item, std::function<void()> action);
  virtual bool ConsumeItem(const ItemPtr& item);
  virtual bool PreConsumeItem(ItemPtr& value);
  virtual void AfterComsume(const ItemPtr& item);
  LackItem GetLackItem() const;
  // Restored stock: placed on the pile at once, no flight.
  void PlaceRestored(const ItemPtr& item);

  FoodPoint& Point() { return *_point; }
  const FoodPoint& Point() const { return *_point; }
  Kitchen& Owner() { return *_kitchen; }
  std::vector<ItemPtr>& Items() { return ItemList; }
  const std::vector<ItemPtr>& Items() const { return ItemList; }

 protected:
  void FlyOnto(const ItemPtr& item, float h, std::function<void()> action);

  Kitchen* _kitchen;
  FoodPoint* _point;
  std::vector<ItemPtr> ItemList;
};

class SpecialContainer : public FoodContainer {
 public:
  using FoodContainer::FoodContainer;

  int Capacity = 0;
  int Num = 1;

  int FoodId() const { return ItemList.empty() || !ItemList.front() ? -1 : ItemList.front()->ItemId; }
  bool IsFull() const override { return Capacity == Num; }
  bool IsEmpty() const override { return ItemList.empty() || Num == 1; }
  bool ConsumeItem(const ItemPtr& item) override;
  bool PreConsumeItem(ItemPtr& value) override;
  void PutItem(const ItemPtr& item, std::function<void()> action) override;
  void AfterComsume(const ItemPtr& item) override;
  // Hands the model out; the shelf is left without one.
  ItemPtr TakeItem();
  void RestModel(const ItemPtr& item);

 private:
  static void RestoreLook(const Item& item);
};

}  // namespace game
