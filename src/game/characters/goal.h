#pragma once
// One unit of a non-player character's work. One record serves every kind; each maker fills the
// fields its kind needs and leaves the rest empty.
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class INpcWaitArea;

// What a building is short of, as a carrier sees it.
struct NpcLack {
  bool IsLack = false;
  int ItemId = 0;
  int LackNum = 0;
  int NeedNum = 0;
  // Marks the kitchen shelf the lack is about as a carrier's target; empty for other buildings.
  std::function<void(bool)> SetCarryTarget;
};

struct Goal {
  engine::Vec3 destPoint;
  engine::Handle<engine::GameObject> BuildingObj;
  int BuildingId = 0;
  int ItemId = 0;
  int Num = 0;
  int State = 0;  // carrier: 0 take, 1 put, 2 done, 3 discard
  int PutBuildingId = 0;
  int TakeBuildingId = 0;
  bool IsSitGoal = false;
  bool IsEnterGoal = false;
  int CompeleteNum = 0;
  int Point = -1;  // seat index on the table BuildingId; -1 none
  int WaitIndex = 0;
  INpcWaitArea* TheWaitArea = nullptr;
  bool InLineup = false;
  bool IsCheckout = false;
  NpcLack Lack;  // carrier
};

using GoalPtr = std::shared_ptr<Goal>;

// The goal of the line's next free place; none when the line is full (a place -1 is no place).
GoalPtr MakeLineGoal(INpcWaitArea& line);

}  // namespace game
