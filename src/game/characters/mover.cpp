/*
 * Drives the navigation agent on the same object, which Awake leaves disabled until there is
 * somewhere to walk. MovePoint enables it and passes on the destination and stopping distance,
 * IsMoving is then polled for arrival, and StopMove clears the path and disables it again. Arrival
 * alone does not disable the agent.
 */
#include "game/characters/mover.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/transform.h"

namespace game {

namespace {
// Compared with squared lengths, so it stands for 0.00001 units of distance or speed.
constexpr float kZeroSqr = 1e-10f;

// Two decimals, ties to even, as the distances the states pass are compared.
double RoundCentis(double v) { return std::nearbyint(v * 100.0) / 100.0; }
}  // namespace

void Mover::Awake() {
  engine::NavMeshAgent* a = gameObject().GetComponent<engine::NavMeshAgent>();
  agent = a;
  currentGoalObj = nullptr;
  if (!a) {
    LOG_ERROR("'{}' has no navigation agent and cannot walk", gameObject().name());
    return;
  }
  a->agent().SetUpdatePosition(true);
  a->agent().SetUpdateRotation(true);
  a->SetEnabled(false);
}

void Mover::ResetDest() {
  curr_destination = {};
  last_destination = {};
}

void Mover::WarpPoint(engine::Vec3 destination) {
  engine::NavMeshAgent* a = agent.Get();
  if (!a) return;
  if (!a->enabled()) a->SetEnabled(true);
  a->Warp(destination);
  a->SetEnabled(false);
}

// The distance is a straight line, not the path's length. Being within the stopping distance is
// not enough: at 0.4 from the goal with a limit of 0.5, an agent still gliding counts as moving
// until its velocity drops to zero.
bool Mover::IsMoving() {
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->enabled() || a->isStopped()) return false;
  engine::INavAgent& nav = a->agent();
  if (nav.pathStatus() == engine::NavPathStatus::Invalid) return true;
  remainingDistance = engine::Distance(transform().position(), nav.destination());
  if (nav.pathPending()) return true;
  bool moving = remainingDistance > nav.stoppingDistance() || nav.velocity().SqrLength() >= kZeroSqr;
  _isMoveing = moving;
  return moving;
}

void Mover::StopMove() {
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->enabled()) return;
  a->ResetPath();
  a->SetIsStopped(true);
  a->SetEnabled(false);
}

void Mover::MovePoint(engine::Vec3 destination, float stoppingDistance) {
  engine::NavMeshAgent* a = agent.Get();
  curr_destination = destination;
  if (!a) return;
  // Must precede the test below, since IsMoving reports false for a stopped agent.
  a->SetIsStopped(false);
  // Repeating the order under way keeps the current path. Stopping distances of 0.499 and 0.501
  // both round to 0.5 and count as the same.
  if (a->enabled() && (curr_destination - last_destination).SqrLength() < kZeroSqr && IsMoving() &&
      RoundCentis(stoppingDistance) == RoundCentis(a->agent().stoppingDistance()))
    return;
  if (!a->enabled()) a->SetEnabled(true);
  a->SetStoppingDistance(stoppingDistance);
  a->SetDestination(destination);
  last_destination = curr_destination;
}

void Mover::MovePointToGoal(engine::Vec3 dest, engine::GameObject* goalObj, float stoppingDistance) {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetIsStopped(false);
  currentGoalObj = goalObj;
  MovePoint(dest, stoppingDistance);
}

}  // namespace game
