/*
 * Turns a waiting line's next free place into a goal to walk to.
 */
#include "game/characters/goal.h"

#include "game/characters/npc_world.h"

namespace game {

GoalPtr MakeLineGoal(INpcWaitArea& line) {
  int index = line.GetFreePointIndex();
  // With 4 places, 0 to 3 pass; -1 and 4 give no goal.
  if (index < 0 || index >= line.PointCount()) return nullptr;
  auto goal = std::make_shared<Goal>();
  goal->TheWaitArea = &line;
  goal->WaitIndex = index;
  goal->destPoint = line.PointPosition(index);
  return goal;
}

}  // namespace game
