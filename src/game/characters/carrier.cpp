/*
 * Plans and carries out supply runs from a producer to a building that lacks something. GetGoal
 * makes a goal at State 0 (take), Take turns it to 1 (put), and Put ends it at 2 (all delivered)
 * or 3 (something refused); the waiting state chooses the next step from that number.
 * SetCarryTarget is raised when the goal is made and must be lowered again by Put or Discard.
 */
#include "game/characters/carrier.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/carrier_states.h"
#include "game/characters/npc_world.h"
#include "game/characters/rest_state.h"
#include "game/characters/walk_state.h"

namespace game {

namespace {
// Without an unlock hook all buildings count as unlocked.
bool Unlocked(int id) {
  auto& hook = NpcWorld::Current().isUnlocked;
  return !hook || hook(id);
}

void ClearCarryTarget(Goal& goal) {
  if (goal.Lack.SetCarryTarget) goal.Lack.SetCarryTarget(false);
}
}  // namespace

Carrier::Carrier(int id) : Staff(id) { TypeId = kRoleCarrier; }

std::optional<std::vector<std::string>> Carrier::GetStateNames() {
  return std::vector<std::string>{RestState::kName, WalkState::kName, WaitState::kName, DiscardState::kName};
}

// Goes from item to producer type and from type to buildings. An unknown type or an unwired hook
// gives an empty list, so callers need only one test.
std::vector<INpcBuilding*> Carrier::GetBuildingByItem(int itemId) const {
  NpcWorld& w = NpcWorld::Current();
  std::optional<int> type = w.productSource ? w.productSource(itemId) : std::nullopt;
  if (!type || !w.buildingsOfType) return {};
  return w.buildingsOfType(*type);
}

GoalPtr Carrier::GetGoal() {
  if (_targetBuildings.empty()) return nullptr;
  // Most urgent first; the order stays for the next call.
  std::vector<std::pair<int, int>> weighted;
  for (int id : _targetBuildings) {
    INpcBuilding* b = NpcBuilding(id);
    weighted.emplace_back(b && b->IsActiveAndEnabled() ? b->GetLackWeight() : 0, id);
  }
  // Weights 0, 5, 2 for ids 7, 8, 9 give the order 8, 9, 7. Equal weights keep their earlier
  // order.
  std::stable_sort(weighted.begin(), weighted.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < weighted.size(); ++i) _targetBuildings[i] = weighted[i].second;

  NpcWorld& w = NpcWorld::Current();
  for (int id : _targetBuildings) {
    INpcBuilding* building = NpcBuilding(id);
    if (!building || !Unlocked(id)) continue;
    std::optional<NpcLack> lack = building->GetLackItem();
    if (!lack || !lack->IsLack) continue;
    std::optional<int> type = w.productSource ? w.productSource(lack->ItemId) : std::nullopt;
    if (!type || GetBuildingByItem(lack->ItemId).empty()) continue;
    // Spreads carriers over the producers; the scene's own list keeps the new order.
    if (w.shuffleBuildingsOfType) w.shuffleBuildingsOfType(*type);
    // Fetched again after the shuffle, so that the loop follows the new order.
    for (INpcBuilding* source : GetBuildingByItem(lack->ItemId)) {
      if (!source || !Unlocked(source->BuildingId()) || source->IsEmpty()) continue;
      engine::GameObject* point = source->GetTakePoint();
      if (!point) continue;
      auto goal = std::make_shared<Goal>();
      goal->destPoint = point->transform().position();
      goal->BuildingObj = point;
      goal->PutBuildingId = id;
      goal->TakeBuildingId = goal->BuildingId = source->BuildingId();
      goal->State = 0;
      goal->Num = lack->LackNum;
      goal->ItemId = lack->ItemId;
      goal->Lack = *lack;
      if (goal->Lack.SetCarryTarget) goal->Lack.SetCarryTarget(true);
      return goal;
    }
  }
  return nullptr;
}

void Carrier::Take(IRoleBuilding& building) {
  Goal* goal = CurrentGoal();
  if (!goal || building.BuildingId() != goal->TakeBuildingId) return;
  // The number of tries is fixed here. With Capacity 4, one item held and Num 2 there are three:
  // the first brings the load to 2, the second finds Num reached and switches the goal to putting.
  int attempts = Capacity - static_cast<int>(_items.size());
  for (int i = 0; i < attempts; ++i) {
    if (static_cast<int>(_items.size()) >= goal->Num) {
      goal->State = 1;
      goal->BuildingId = goal->PutBuildingId;
      return;
    }
    if (ItemPtr item = building.TakeItem()) AddItem(item);
  }
  if (_items.empty()) return;
  // Full hands leave for the put building even when Num is larger; a part load stays at State 0 so
  // that the next call goes on taking.
  if (static_cast<int>(_items.size()) == Capacity) {
    goal->State = 1;
    goal->BuildingId = goal->PutBuildingId;
  } else {
    goal->State = 0;
  }
}

void Carrier::Put(IRoleBuilding& building) {
  Goal* goal = CurrentGoal();
  if (!goal || building.BuildingId() != goal->PutBuildingId) return;
  ClearCarryTarget(*goal);
  // The landing callback can run after this carrier is gone, so it tests the life token before it
  // touches the object.
  std::weak_ptr<const int> alive = LifeToken();
  for (int i = static_cast<int>(_items.size()) - 1; i >= 0; --i) {
    ItemPtr item = _items[i];
    bool accepted = building.PutItem(item, [this, alive] {
      if (!alive.expired()) ReCalcHeight();
    });
    if (accepted) _items.erase(_items.begin() + i);
  }
  goal->State = _items.empty() ? 2 : 3;
}

void Carrier::Discard() {
  if (Goal* goal = CurrentGoal()) {
    // Must come before PopGoal, which removes the goal that holds the hook.
    goal->State = 0;
    // A lost load would otherwise keep the shelf marked as served by a carrier for good.
    ClearCarryTarget(*goal);
  }
  PopGoal();
}

}  // namespace game
