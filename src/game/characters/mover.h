#pragma once
// The walking part of every non-player character: wraps the navigation agent on the same object.
// Walk to a point with a stopping distance, tell whether the walk has ended, jump, stop.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class NavMeshAgent;
class GameObject;
}  // namespace engine

namespace game {

class Mover : public engine::Component {
 public:
  engine::Handle<engine::NavMeshAgent> agent;
  float remainingDistance = 0;
  engine::Vec3 curr_destination;
  engine::Vec3 last_destination;
  engine::Handle<engine::GameObject> currentGoalObj;

  void Awake() override;

  void ResetDest();
  void WarpPoint(engine::Vec3 destination);
  bool IsMoving();
  bool IsMoveEnd() { return !IsMoving(); }
  void StopMove();
  void MovePoint(engine::Vec3 destination, float stoppingDistance);
  void MovePointToGoal(engine::Vec3 dest, engine::GameObject* goalObj, float stoppingDistance);

 private:
  bool _isMoveing = false;
};

}  // namespace game
