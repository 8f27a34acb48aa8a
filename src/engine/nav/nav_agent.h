#pragma once
// What a walking character asks of its navigation agent. The agent owns its position and rotation;
// its component copies them to and from the object's transform each frame.
#include <vector>

#include "engine/math.h"
#include "engine/nav/nav_path.h"

namespace engine {

class INavAgent {
 public:
  virtual ~INavAgent() = default;

  // Enabling snaps the position onto the mesh; disabling drops the path. While disabled, Warp,
  // SetDestination and ResetPath do nothing and the other setters only store their value.
  virtual bool enabled() const = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual bool isOnNavMesh() const = 0;

  virtual Vec3 position() const = 0;
  // Moves the agent without snapping or re-planning (the transform was moved from outside); a
  // non-finite point is ignored.
  virtual void SetPosition(Vec3 p) = 0;
  virtual Quat rotation() const = 0;
  virtual void SetRotation(Quat r) = 0;
  // The facing the agent turns towards (its direction of travel).
  virtual Quat desiredRotation() const = 0;

  // Jumps to the point snapped onto the mesh and drops the path; false when nothing is near.
  virtual bool Warp(Vec3 p) = 0;
  // Plans at once; false (and an invalid path) when the agent or the point is off the mesh.
  virtual bool SetDestination(Vec3 p) = 0;
  // The destination snapped onto the mesh; the requested point when the path is invalid; the
  // agent's own position when it has no path.
  virtual Vec3 destination() const = 0;
  virtual void ResetPath() = 0;

  virtual float stoppingDistance() const = 0;
  virtual void SetStoppingDistance(float d) = 0;
  virtual float speed() const = 0;
  virtual void SetSpeed(float s) = 0;
  virtual float acceleration() const = 0;
  virtual void SetAcceleration(float a) = 0;
  virtual float angularSpeed() const = 0;  // degrees per second
  virtual void SetAngularSpeed(float a) = 0;
  virtual bool isStopped() const = 0;
  virtual void SetIsStopped(bool stopped) = 0;
  virtual bool updatePosition() const = 0;
  virtual void SetUpdatePosition(bool on) = 0;
  virtual bool updateRotation() const = 0;
  virtual void SetUpdateRotation(bool on) = 0;

  virtual bool pathPending() const = 0;  // always false: planning is synchronous
  virtual bool hasPath() const = 0;
  virtual NavPathStatus pathStatus() const = 0;
  virtual const std::vector<Vec3>& pathCorners() const = 0;  // still to walk, next corner first
  virtual Vec3 velocity() const = 0;  // exactly zero once within the stopping distance
  // Along the path; 0 without a path, infinite when the path is invalid.
  virtual float remainingDistance() const = 0;

  // Walks along the path for dt seconds; never past the destination.
  virtual void Step(float dt) = 0;
};

}  // namespace engine
