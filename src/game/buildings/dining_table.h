#pragma once
// A dining table: its seats, the kitchen that serves it (whose level decides the usable seats and
// the chair model), and the player's cleaning of dirty seats.
#include <memory>
#include <vector>

#include "game/buildings/building.h"
#include "game/buildings/owner_interfaces.h"
#include "game/buildings/sit_point.h"
#include "game/buildings/sit_point_slot.h"

namespace game {

class Kitchen;

class DiningTable : public Building, public IZoneOwner {
 public:
  DiningTable() = default;
  DiningTable(const DiningTable& other);
  ~DiningTable() override;

  std::vector<SitPoint> SitPoints;
  // Content names the seats through their objects; they fill SitPoints at creation.
  std::vector<engine::Handle<SitPointSlot>> SitPointSlots;
  int KitchenId = 0;

  void Awake() override;
  void Update() override;
  void InitBuildData(bool needEffect) override;
  void ChangeModel() override;

  Kitchen* GetKitchen();
  void SetLock(const SitPoint* point, bool locked);
  const SitPoint* GetEmptyAndCleanSit() const;
  const SitPoint* GetDirtySit() const;
  int GetIndexBySitPoint(const SitPoint* point) const;
  SitPointState* GetSitPointState(int index);
  int Sit(const SitPoint* point, ISeatCustomer& customer);
  void StandUp(const SitPoint* point);
  void CleanUpSit(const SitPoint* point, StationWorker& cleaner);
  void PutItem(const SitPoint* point, const ItemPtr& item);
  using Building::PutItem;

  void TriggerEnter(StationWorker& role, engine::Transform& t) override;
  void TriggerExit(StationWorker& role, engine::Transform& t) override;
  void TriggerStay(StationWorker& role, engine::Transform& t) override;

  void Tick(float dt);
  size_t SeatCount() const { return _sitstates.size(); }

 private:
  std::vector<std::unique_ptr<SitPointState>> _sitstates;
  Kitchen* kitchen = nullptr;
  bool _kitchenLooked = false;
};

}  // namespace game
