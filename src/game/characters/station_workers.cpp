/*
 * Finds a work station for a worker and reserves it. Each GetGoal collects candidate buildings in
 * its own way and hands them to Reserve, which takes the first free one in list order. Reserve
 * marks that building and returns a goal with its id, position and object; the mark outlives the
 * call, and nothing here takes it back.
 */
#include "game/characters/station_workers.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/characters/npc_world.h"
#include "game/characters/rest_state.h"
#include "game/characters/work_state.h"
#include "game/data/item_readers.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kCashType = 50000;
constexpr float kCashierSpeed = 4;

std::vector<INpcBuilding*> OfType(int type) {
  auto& hook = NpcWorld::Current().buildingsOfType;
  if (!hook) LogNotBuilt("the scene's buildings by type");
  return hook ? hook(type) : std::vector<INpcBuilding*>{};
}
}  // namespace

std::optional<std::vector<std::string>> StationStaff::GetStateNames() {
  return std::vector<std::string>{RestState::kName, WorkState::kName};
}

GoalPtr StationStaff::Reserve(const std::vector<INpcBuilding*>& candidates, bool needUnlocked) {
  auto& unlocked = NpcWorld::Current().isUnlocked;
  for (INpcBuilding* b : candidates) {
    // Null candidates are skipped, so callers can pass failed lookups straight in. With no unlock
    // hook set, the lock test is passed over.
    if (!b || (needUnlocked && unlocked && !unlocked(b->BuildingId()))) continue;
    if (b->HasWorker() || b->WorkerIsOnTheWay()) continue;
    engine::Transform* work = b->WorkTrans();
    // Marked before the goal is returned: with two free kitchens, a second cook asking right after
    // the first skips the first kitchen and gets the other.
    b->SetWorkerIsOnTheWay(true);
    auto goal = std::make_shared<Goal>();
    goal->BuildingId = b->BuildingId();
    goal->destPoint = work ? work->position() : engine::Vec3{};
    goal->BuildingObj = b->Object();
    return goal;
  }
  return nullptr;
}

Cooker::Cooker(int id) : StationStaff(id) { TypeId = kRoleCook; }

GoalPtr Cooker::GetGoal() {
  if (!_listed && _row) {
    // Kept for the cook's life: ids without a kitchen in the scene are left out.
    for (int id : ProcessLineIds(*_row)) {
      INpcBuilding* b = NpcBuilding(id);
      if (b && b->Kind() == NpcBuildingKind::Kitchen) _buildings.push_back(id);
    }
    _listed = true;
  }
  std::vector<INpcBuilding*> candidates;
  // Only ids are kept between calls, so each building is looked up afresh and no stale pointer is
  // held.
  for (int id : _buildings) candidates.push_back(NpcBuilding(id));
  return Reserve(candidates, true);
}

Cashier::Cashier(int id) : StationStaff(id) { TypeId = kRoleCashier; }

// The base version is not called, so the cashier's speed comes from the constant alone.
void Cashier::InitData() { SetSpeed(kCashierSpeed); }

GoalPtr Cashier::GetGoal() { return Reserve(OfType(kCashType), true); }

Fisher::Fisher(int id) : StationStaff(id) { TypeId = kRoleFisher; }

GoalPtr Fisher::GetGoal() {
  auto& hook = NpcWorld::Current().unlockedBuildings;
  if (!hook) LogNotBuilt("the unlock progress's buildings");
  std::vector<INpcBuilding*> piers;
  for (int id : hook ? hook() : std::vector<int>{}) {
    INpcBuilding* b = NpcBuilding(id);
    if (b && b->Kind() == NpcBuildingKind::FishingPier) piers.push_back(b);
  }
  // The list holds only unlocked ids.
  return Reserve(piers, false);
}

}  // namespace game
