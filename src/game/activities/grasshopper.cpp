/*
 * Moves one grasshopper between landing points and tracks its hits. SetTarget picks the point,
 * MoveToTarget starts the flight, and Fly advances it on each update until it lands and tells the
 * point. A hit puts it back in the flying state without moving it, so it needs another
 * MoveToTarget to land again.
 */
#include "game/activities/grasshopper.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/activities/grasshopper_target_point.h"

namespace game {

namespace {
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
float FlatLength(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

void Grasshopper::Init() {
  Hp = 3;
  IsFlying = true;
  _moving = false;
  ShowModel();
}

void Grasshopper::SetTarget(GrasshopperTargetPoint* targetPoint) {
  // The old point is released before the handle changes, or it would go on counting as occupied.
  if (GrasshopperTargetPoint* old = _targetPoint.Get()) old->SetGrasshopper(nullptr);
  _targetPoint = targetPoint;
}

void Grasshopper::MoveToTarget() {
  GrasshopperTargetPoint* point = _targetPoint.Get();
  if (!point) return;
  engine::Vec3 to = point->transform().position() - transform().position();
  // With almost no horizontal distance there is no direction to face, so the turn is skipped.
  if (FlatLength(to) > 1e-4f) transform().LookAt(transform().position() + Flat(to));
  IsFlying = true;
  _moving = true;
}

void Grasshopper::Update() { Fly(static_cast<float>(engine::Time::deltaTime())); }

// Straight, linear flight at `speed` along the ground plane, keeping the grasshopper's height.
void Grasshopper::Fly(float dt) {
  if (!_moving) return;
  GrasshopperTargetPoint* point = _targetPoint.Get();
  if (!point) {
    _moving = false;
    return;
  }
  engine::Vec3 at = transform().position();
  engine::Vec3 dest = point->transform().position();
  dest.y = at.y;
  engine::Vec3 to = dest - at;
  const float left = FlatLength(to);
  const float step = speed * dt;
  if (step < left) {
    // Since step is below left, left is above zero and the division is valid. At speed 5 and dt
    // 0.1 the step is 0.5; with 2 left it covers a quarter of the way.
    transform().SetPosition(at + to * (step / left));
    return;
  }
  transform().SetPosition(dest);
  _moving = false;
  IsFlying = false;
  // Told last, once the position and flags already describe a landed grasshopper.
  point->GrasshopperArrived();
}

void Grasshopper::OnHit(int hitPoint) {
  IsFlying = true;
  _moving = false;
  Hp -= hitPoint;
  if (GrasshopperTargetPoint* point = _targetPoint.Get()) point->GrasshopperLeave();
}

void Grasshopper::ShowModel() {
  // The child named after the remaining hit points is shown: Hp 2 shows "Model/2", and 0 or less
  // shows none.
  for (int n = 1; n <= 3; ++n)
    if (engine::Transform* model = transform().Find("Model/" + std::to_string(n))) model->gameObject().SetActive(n == Hp);
}

void Grasshopper::HideModels() {
  for (int n = 1; n <= 3; ++n)
    if (engine::Transform* model = transform().Find("Model/" + std::to_string(n))) model->gameObject().SetActive(false);
}

}  // namespace game
