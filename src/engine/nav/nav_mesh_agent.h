#pragma once
// The path-following agent component: a navigation agent whose position drives the transform.
#include <memory>

#include "engine/component.h"
#include "engine/nav/nav_agent.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  // Content-set defaults, applied to the agent when it is created.
  float speed = 3.5f;
  float stoppingDistance = 0;
  float angularSpeed = 120;
  float acceleration = 8;

  INavAgent& agent();
  bool SetDestination(Vec3 p) { return agent().SetDestination(p); }
  Vec3 destination() { return agent().destination(); }
  bool Warp(Vec3 p);
  void ResetPath() { agent().ResetPath(); }
  Vec3 velocity() { return agent().velocity(); }
  float remainingDistance() { return agent().remainingDistance(); }
  NavPathStatus pathStatus() { return agent().pathStatus(); }
  bool isStopped() { return agent().isStopped(); }
  void SetIsStopped(bool v) { agent().SetIsStopped(v); }
  void SetSpeed(float v);
  void SetStoppingDistance(float v);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SyncTransform();
  std::unique_ptr<INavAgent> agent_;
  Vec3 lastWritten_;
  bool wrote_ = false;
};

}  // namespace engine
