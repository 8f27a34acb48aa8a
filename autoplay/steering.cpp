/*
 * Each Step call returns a zero stick on arrival, or else measures progress, replans if needed,
 * skips corners already reached and heads for the next. Plan takes its corners from the query and
 * falls back to a straight line, so Step has a path to follow even when the query finds none.
 */
#include "autoplay/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/navigation.h"

namespace autoplay {

namespace {
constexpr float kCornerReach = 0.25f;
constexpr double kReplanSeconds = 3;
constexpr double kStuckSeconds = 1;
constexpr float kStuckDistance = 0.2f;
constexpr double kSidestepSeconds = 0.5;
}  // namespace

float Flat(engine::Vec3 a, engine::Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

PathQuery NavMeshPath() {
  return [](engine::Vec3 from, engine::Vec3 to) -> std::vector<engine::Vec3> {
    auto mesh = engine::Navigation::Mesh();
    if (!mesh) return {from, to};
    engine::NavPath path = mesh->FindPath(from, to);
    if (path.status == engine::NavPathStatus::Invalid) return {from, to};
    // A partial path ends at the nearest reachable point; the last leg is tried straight.
    if (path.status == engine::NavPathStatus::Partial) path.corners.push_back(to);
    return path.corners;
  };
}

engine::Vec2 StickToward(engine::Vec3 from, engine::Vec3 to) {
  engine::Vec2 d{to.x - from.x, to.z - from.z};
  float len = d.Length();
  return len > 1e-5f ? d / len : engine::Vec2{};
}

void Steering::Plan(engine::Vec3 position, engine::Vec3 goal, double now) {
  path_ = query_ ? query_(position, goal) : std::vector<engine::Vec3>{position, goal};
  if (path_.empty()) path_ = {position, goal};
  // Corner 0 is the start itself, so walking begins at corner 1.
  next_ = path_.size() > 1 ? 1 : 0;
  goal_ = goal;
  planned_ = true;
  plannedAt_ = now;
  progressFrom_ = position;
  progressAt_ = now;
  ++replans_;
}

engine::Vec2 Steering::Step(engine::Vec3 position, engine::Vec3 goal, float arrive, double now) {
  if (Flat(position, goal) <= arrive) {
    planned_ = false;
    return {};
  }
  bool stuck = false;
  // Checked before planning, because Plan restarts this window: after at least 1 second, less than
  // 0.2 of ground covered counts as stuck.
  if (now - progressAt_ >= kStuckSeconds) {
    stuck = Flat(position, progressFrom_) < kStuckDistance;
    progressFrom_ = position;
    progressAt_ = now;
  }
  if (!planned_ || Flat(goal, goal_) > 0.1f || now - plannedAt_ >= kReplanSeconds || next_ >= path_.size() || stuck)
    Plan(position, goal, now);
  while (next_ + 1 < path_.size() && Flat(position, path_[next_]) <= std::max(kCornerReach, arrive)) ++next_;
  engine::Vec3 corner = next_ < path_.size() ? path_[next_] : goal;
  // The goal may drift by up to 0.1 without a replan, so the last leg aims at the current goal,
  // not the stored corner.
  if (next_ + 1 == path_.size()) corner = goal;
  engine::Vec2 ahead = StickToward(position, corner);
  if (stuck) {
    const float side = (sidesteps_++ % 2 == 0) ? 1.0f : -1.0f;
    // A quarter turn from the way ahead: for (0, 1) the first sidestep is (-1, 0), the next (1,
    // 0).
    sidestep_ = engine::Vec2{-ahead.y * side, ahead.x * side};
    sidestepUntil_ = now + kSidestepSeconds;
  }
  if (now < sidestepUntil_ && sidestep_.Length() > 0) return sidestep_;
  return ahead;
}

}  // namespace autoplay
