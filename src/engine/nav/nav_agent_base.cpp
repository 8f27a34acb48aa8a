/*
 * Walks an agent along a list of corners and turns it to face its travel. Enabling or warping
 * snaps the position to the mesh, SetDestination asks the subclass for a path and stores its
 * corners, and Step consumes them from the front. An agent that failed to snap gets Invalid paths
 * until a later enable or warp succeeds. ClearPath runs before each new plan, so velocity and
 * slide speed from the old path do not carry over.
 */
#include "engine/nav/nav_agent_base.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {
// The last step stops this much inside the stopping distance, so that a straight-line distance
// check against it holds despite rounding.
constexpr float kArrivalMargin = 1e-3f;
}  // namespace

void NavAgentBase::SetEnabled(bool on) {
  // Enabling twice must not drop a path in progress or snap again.
  if (on == enabled_) return;
  enabled_ = on;
  ClearPath();
  onMesh_ = false;
  if (!on) return;
  if (auto snapped = nav::IsFinite(position_) ? SnapToMesh(position_) : std::nullopt) {
    position_ = *snapped;
    onMesh_ = true;
  } else {
    LOG_ERROR("NavAgent: ({:.2f}, {:.2f}, {:.2f}) is not near the navigation mesh; the agent cannot walk",
              position_.x, position_.y, position_.z);
  }
}

void NavAgentBase::SetPosition(Vec3 p) {
  if (nav::IsFinite(p)) position_ = p;
}

bool NavAgentBase::Warp(Vec3 p) {
  if (!enabled_) return false;
  ClearPath();
  auto snapped = nav::IsFinite(p) ? SnapToMesh(p) : std::nullopt;
  if (!snapped) {
    // By now the path is gone, but position_ and onMesh_ keep their old values.
    LOG_ERROR("NavAgent: cannot warp to ({:.2f}, {:.2f}, {:.2f}): not near the navigation mesh", p.x, p.y, p.z);
    return false;
  }
  position_ = *snapped;
  onMesh_ = true;
  return true;
}

bool NavAgentBase::SetDestination(Vec3 p) {
  if (!enabled_) return false;
  ClearPath();
  NavPath path = onMesh_ && nav::IsFinite(p) ? Plan(position_, p) : NavPath{};
  status_ = path.status;
  if (status_ == NavPathStatus::Invalid || path.corners.empty()) {
    // An empty corner list counts as Invalid too, since begin() + 1 below needs at least one
    // corner.
    status_ = NavPathStatus::Invalid;
    destination_ = p;
    return false;
  }
  destination_ = path.target;
  // The first corner is the start, where the agent already stands. From (0,0,0), (4,0,0), (4,0,3)
  // the last two are kept, 7 units to walk.
  corners_.assign(path.corners.begin() + 1, path.corners.end());
  if (corners_.empty()) corners_.push_back(path.corners.front());
  return true;
}

Vec3 NavAgentBase::destination() const {
  return hasPath() || status_ == NavPathStatus::Invalid ? destination_ : position_;
}

void NavAgentBase::ResetPath() {
  if (enabled_) ClearPath();
}

void NavAgentBase::SetIsStopped(bool stopped) {
  isStopped_ = stopped;
  if (stopped) {
    velocity_ = {};
    slideSpeed_ = 0;
  }
}

float NavAgentBase::remainingDistance() const {
  if (status_ == NavPathStatus::Invalid) return std::numeric_limits<float>::infinity();
  return PathLength();
}

void NavAgentBase::ClearPath() {
  corners_.clear();
  status_ = NavPathStatus::Complete;
  velocity_ = {};
  slideSpeed_ = 0;
}

float NavAgentBase::PathLength() const {
  float length = 0;
  Vec3 from = position_;
  for (Vec3 c : corners_) {
    length += Distance(from, c);
    from = c;
  }
  return length;
}

// Spends distance corner by corner. From (0,0,0) with corners (1,0,0) and (1,0,2), a distance of 2
// ends at (1,0,1). The returned displacement is the straight line, about 1.41, so velocity reads
// below speed_ while rounding a corner.
Vec3 NavAgentBase::Advance(float distance) {
  Vec3 start = position_;
  while (distance > 0 && !corners_.empty()) {
    Vec3 next = corners_.front();
    float d = Distance(position_, next);
    if (d <= distance) {
      position_ = next;
      distance -= d;
      if (corners_.size() == 1) break;  // the end stays, so the path reads as reached
      corners_.erase(corners_.begin());
    } else {
      position_ += (next - position_) * (distance / d);
      distance = 0;
    }
  }
  return position_ - start;
}

void NavAgentBase::Turn(float dt) {
  float angle = Angle(rotation_, desiredRotation_);
  float maxTurn = angularSpeed_ * dt;
  if (angle <= maxTurn || angle < 1e-4f) {
    rotation_ = desiredRotation_;
  } else {
    // At 120 degrees per second and dt 0.05, maxTurn is 6; with 90 degrees to go the fraction is 6
    // / 90.
    rotation_ = Slerp(rotation_, desiredRotation_, maxTurn / angle);
  }
}

void NavAgentBase::Step(float dt) {
  if (!enabled_) {
    velocity_ = {};
    return;
  }
  // Written this way to reject NaN too; the divisions by dt below rely on it.
  if (!(dt > 0)) return;
  Vec3 moved;
  if (isStopped_ || corners_.empty()) {
    velocity_ = {};
    slideSpeed_ = 0;
  } else {
    float remaining = PathLength();
    if (remaining <= stoppingDistance_) {
      // Arrived; a sliding agent brakes towards the destination.
      if (slideOnArrival_ && slideSpeed_ > 0) {
        // With acceleration 8 and dt 0.1, 3.5 drops to 2.7 and the agent glides 0.27, or less if
        // the path ends sooner.
        slideSpeed_ = std::max(0.0f, slideSpeed_ - acceleration_ * dt);
        moved = Advance(std::min(slideSpeed_ * dt, remaining));
        velocity_ = moved / dt;
      } else {
        velocity_ = {};
      }
    } else if (remaining - speed_ * dt > stoppingDistance_) {
      moved = Advance(speed_ * dt);
      velocity_ = moved / dt;
    } else if (slideOnArrival_) {
      moved = Advance(std::min(speed_ * dt, remaining));
      slideSpeed_ = speed_;
      velocity_ = moved / dt;
    } else {
      // The last step: clamped to end inside the stopping distance, whatever the frame length.
      float leave = stoppingDistance_ - kArrivalMargin;
      // Nothing to leave: walk onto the last corner exactly rather than to a sum of segment lengths.
      moved = Advance(leave > 0 ? remaining - leave : std::numeric_limits<float>::infinity());
      // With 0.7 left, a stopping distance of 0.5 and a full step of 0.35, leave is 0.499 and the
      // agent walks 0.201. Velocity reads zero in that same frame.
      velocity_ = {};
    }
    if (slideOnArrival_ && PathLength() <= 0) {
      velocity_ = {};
      slideSpeed_ = 0;
    }
  }
  // Height is dropped so that slopes do not pitch the agent. Without movement the desired facing
  // stays, and Turn keeps working towards it.
  Vec3 flat{moved.x, 0, moved.z};
  if (flat.SqrLength() > 1e-12f) desiredRotation_ = Quat::LookRotation(flat);
  Turn(dt);
}

}  // namespace engine
