#pragma once
// Buildings as the hired workers see them, on the headless street: stations with a scripted
// occupancy, producers with a stock, buildings that lack and accept items, trash bins.
#include <memory>
#include <optional>
#include <vector>

#include "engine/transform.h"
#include "game/characters/npc_tables.h"
#include "game/characters/npc_world.h"
#include "npc_test_support.h"

namespace game::testing {

struct FakePlace : INpcBuilding {
  int id = 0;
  int type = 0;
  NpcBuildingKind kind = NpcBuildingKind::Other;
  engine::GameObject* go = nullptr;
  engine::GameObject* work = nullptr;
  // Producer side: item ids handed out from the back.
  std::vector<int> stock;
  // Consumer side.
  std::optional<NpcLack> lack;
  int weight = 0;
  int acceptLimit = 1000;
  bool carryTarget = false;
  std::vector<ItemPtr> received;
  // Occupancy.
  const void* charging = nullptr;
  const void* worker = nullptr;
  bool onTheWay = false;

  int BuildingId() const override { return id; }
  int BuildingType() const override { return type; }
  bool OnlyTakeOne() const override { return true; }
  float TakeOrPutInterval() const override { return 0.1f; }
  ItemPtr TakeItem() override;
  bool PutItem(const ItemPtr& item, std::function<void()> landed) override;
  void PutSound() override {}
  NpcBuildingKind Kind() const override { return kind; }
  engine::GameObject* Object() const override { return go; }
  bool IsActiveAndEnabled() const override { return go && go->activeInHierarchy(); }
  bool IsEmpty() override { return stock.empty(); }
  std::optional<NpcLack> GetLackItem() override { return lack; }
  int GetLackWeight() override { return weight; }
  engine::GameObject* GetTakePoint() override { return go; }
  engine::Transform* WorkTrans() override { return work ? &work->transform() : nullptr; }
  bool HasWorker() const override { return worker != nullptr; }
  bool IsWorker(const Npc& npc) const override { return worker == &npc; }
  bool WorkerIsOnTheWay() const override { return onTheWay; }
  void SetWorkerIsOnTheWay(bool v) override { onTheWay = v; }
  bool CanEnterCharged() const override { return !charging && !worker; }
  void StartCharged(Staff& s) override;
  // The station's second of charging has run out.
  void CompleteCharge() {
    worker = charging;
    charging = nullptr;
  }
};

class StaffStreet : public NpcStreet {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakePlace& AddPlace(int id, int type, NpcBuildingKind kind, engine::Vec3 at);
  // Loads a hired worker of `T` at the spawn point.
  template <class T>
  T& Hire(int rowId, float speed = 4) {
    auto s = std::make_unique<T>(rowId);
    T* raw = s.get();
    raw->Init(&spawnPoint->transform(), nullptr);
    raw->LoadModel();
    raw->SetSpeed(speed);
    staff.push_back(std::move(s));
    return *raw;
  }
  std::string StateOf(const Npc& n) const { return n.GetAI()->GetStateName(); }

  std::vector<std::unique_ptr<FakePlace>> places;
  std::vector<int> unlockOrder;
  std::map<int, int> productType;  // item id -> producing building type
  std::vector<std::unique_ptr<Staff>> staff;
  int shuffles = 0;
};

}  // namespace game::testing
