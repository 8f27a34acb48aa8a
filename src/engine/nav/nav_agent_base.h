/*
 * Holds the state of a path-following agent and leaves two questions to subclasses: where a point
 * lands on the mesh, and which corners lead from one point to another. An agent starts disabled
 * and must be enabled before it can plan or walk. After that a caller sets a destination and calls
 * Step with the frame time, then reads back position, rotation and velocity.
 */
#pragma once
// Path following shared by the mesh agent and the straight-line agent; they differ only in how a
// point is snapped and a path is planned.
#include <algorithm>
#include <optional>

#include "engine/nav/nav_agent.h"

namespace engine {

class NavAgentBase : public INavAgent {
 public:
  static constexpr float kDefaultSpeed = 3.5f;
  static constexpr float kDefaultAcceleration = 8.0f;
  static constexpr float kDefaultAngularSpeed = 120.0f;

  bool enabled() const override { return enabled_; }
  void SetEnabled(bool on) override;
  // onMesh_ changes only on enabling, disabling or a successful warp; SetPosition does not check
  // it again.
  bool isOnNavMesh() const override { return enabled_ && onMesh_; }

  Vec3 position() const override { return position_; }
  void SetPosition(Vec3 p) override;
  Quat rotation() const override { return rotation_; }
  void SetRotation(Quat r) override { rotation_ = r; }
  Quat desiredRotation() const override { return desiredRotation_; }

  bool Warp(Vec3 p) override;
  bool SetDestination(Vec3 p) override;
  Vec3 destination() const override;
  void ResetPath() override;

  float stoppingDistance() const override { return stoppingDistance_; }
  // With 0 as the first argument std::max also turns NaN into 0; the setters below do the same.
  void SetStoppingDistance(float d) override { stoppingDistance_ = std::max(0.0f, d); }
  float speed() const override { return speed_; }
  void SetSpeed(float s) override { speed_ = std::max(0.0f, s); }
  float acceleration() const override { return acceleration_; }
  void SetAcceleration(float a) override { acceleration_ = std::max(0.0f, a); }
  float angularSpeed() const override { return angularSpeed_; }
  void SetAngularSpeed(float a) override { angularSpeed_ = std::max(0.0f, a); }
  bool isStopped() const override { return isStopped_; }
  void SetIsStopped(bool stopped) override;
  bool updatePosition() const override { return updatePosition_; }
  void SetUpdatePosition(bool on) override { updatePosition_ = on; }
  bool updateRotation() const override { return updateRotation_; }
  void SetUpdateRotation(bool on) override { updateRotation_ = on; }

  bool pathPending() const override { return false; }
  // Stays true after arrival, because Advance keeps the last corner until the path is cleared.
  bool hasPath() const override { return !corners_.empty(); }
  NavPathStatus pathStatus() const override { return status_; }
  const std::vector<Vec3>& pathCorners() const override { return corners_; }
  Vec3 velocity() const override { return velocity_; }
  float remainingDistance() const override;

  void Step(float dt) override;

 protected:
  // nullopt means that nothing is near enough. This class passes in finite points only.
  virtual std::optional<Vec3> SnapToMesh(Vec3 p) const = 0;
  // The corners must begin with the start, since SetDestination drops the first of several.
  virtual NavPath Plan(Vec3 from, Vec3 to) const = 0;

  // Once within the stopping distance, keep gliding towards the destination and brake at
  // `acceleration` instead of stopping dead.
  bool slideOnArrival_ = false;

 private:
  void ClearPath();
  float PathLength() const;
  Vec3 Advance(float distance);  // returns the displacement
  void Turn(float dt);

  bool enabled_ = false;
  bool onMesh_ = false;
  Vec3 position_;
  Quat rotation_;
  // Changed only by Step when the agent moves horizontally. SetRotation leaves it alone, so Turn
  // pulls the rotation back towards it.
  Quat desiredRotation_;
  // Used while there is a path, or as the rejected point when status_ is Invalid.
  Vec3 destination_;
  std::vector<Vec3> corners_;
  // Complete also stands for having no path.
  NavPathStatus status_ = NavPathStatus::Complete;
  Vec3 velocity_;
  // Speed left while braking on arrival; it stays 0 unless slideOnArrival_ is set.
  float slideSpeed_ = 0;
  float stoppingDistance_ = 0;
  float speed_ = kDefaultSpeed;
  float acceleration_ = kDefaultAcceleration;
  float angularSpeed_ = kDefaultAngularSpeed;
  bool isStopped_ = false;
  // Step reads neither this flag nor the next: it updates position_ and rotation_ whatever they
  // say.
  bool updatePosition_ = true;
  bool updateRotation_ = true;
};

}  // namespace engine
