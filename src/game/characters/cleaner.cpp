/*
 * Finds dirty seats and makes a goal for one seat at a time. GetGoal resolves the row's id list
 * once and then offers the first dirty seat at an unlocked table. Until the cleaner has entered a
 * goal, CheckGoal may replace it when the seat turns busy. CurrentGoalFinished compares the work
 * done with Num, which is 1 here.
 */
#include "game/characters/cleaner.h"

#include "engine/log.h"
#include "game/characters/npc_world.h"
#include "game/characters/rest_state.h"
#include "game/characters/walk_state.h"
#include "game/data/item_readers.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
INpcDiningTable* Table(int id) {
  auto& hook = NpcWorld::Current().diningTable;
  if (!hook) LogNotBuilt("dining tables by building id");
  return hook ? hook(id) : nullptr;
}
}  // namespace

Cleanner::Cleanner(int id) : Staff(id) { TypeId = kRoleCleaner; }

std::optional<std::vector<std::string>> Cleanner::GetStateNames() {
  return std::vector<std::string>{RestState::kName, WalkState::kName};
}

GoalPtr Cleanner::GetGoal() {
  // Without a row the list is not marked as read, so a later call tries again.
  if (!_listed && _row) {
    // Kept for the cleaner's life: ids without a table in the scene are left out.
    for (int id : ProcessLineIds(*_row))
      if (Table(id)) _buildings.push_back(id);
    _listed = true;
  }
  auto& unlocked = NpcWorld::Current().isUnlocked;
  for (int id : _buildings) {
    INpcDiningTable* table = Table(id);
    if (!table || (unlocked && !unlocked(id))) continue;
    int seat = table->GetDirtySit();
    // A negative index means that the table has no dirty seat.
    if (seat < 0) continue;
    auto goal = std::make_shared<Goal>();
    goal->BuildingId = id;
    goal->destPoint = table->SeatPosition(seat);
    goal->Point = seat;
    goal->BuildingObj = table->BuildingObject();
    goal->Num = 1;
    return goal;
  }
  return nullptr;
}

bool Cleanner::GoalStateIsChanged() {
  Goal* g = CurrentGoal();
  INpcDiningTable* table = g ? Table(g->BuildingId) : nullptr;
  return table && table->IsSeatBusy(g->Point);
}

bool Cleanner::CheckGoal() {
  Goal* g = CurrentGoal();
  if (!g || g->IsEnterGoal || !GoalStateIsChanged()) return false;
  // The old goal goes even when no other seat is dirty; the result is still true because the goal
  // changed.
  PopGoal();
  if (GoalPtr next = GetGoal()) PushGoal(std::move(next));
  return true;
}

bool Cleanner::CurrentGoalFinished() {
  Goal* g = CurrentGoal();
  return g && g->CompeleteNum == g->Num;
}

}  // namespace game
