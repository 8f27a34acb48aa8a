#include "engine/nav/nav_mesh_agent.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent_core.h"
#include "engine/nav/navigation.h"
#include "engine/nav/straight_nav_agent.h"

namespace engine {

NavMeshAgent::NavMeshAgent() = default;
// A copy gets an agent of its own when first used; only the settings are copied.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      stoppingDistance(other.stoppingDistance),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration) {}
NavMeshAgent::~NavMeshAgent() = default;

INavAgent& NavMeshAgent::agent() {
  if (!agent_) {
    if (Navigation::StraightLineAgents())
      agent_ = std::make_unique<StraightNavAgent>();
    else
      agent_ = std::make_unique<NavAgentCore>(Navigation::Mesh());
    agent_->SetSpeed(speed);
    agent_->SetStoppingDistance(stoppingDistance);
    agent_->SetAngularSpeed(angularSpeed);
    agent_->SetAcceleration(acceleration);
    agent_->SetEnabled(false);
    agent_->SetPosition(transform().position());
    agent_->SetRotation(transform().rotation());
  }
  return *agent_;
}

bool NavMeshAgent::Warp(Vec3 p) {
  bool ok = agent().Warp(p);
  if (ok) SyncTransform();
  return ok;
}

void NavMeshAgent::SetSpeed(float v) {
  speed = v;
  agent().SetSpeed(v);
}

void NavMeshAgent::SetStoppingDistance(float v) {
  stoppingDistance = v;
  agent().SetStoppingDistance(v);
}

void NavMeshAgent::OnEnable() {
  INavAgent& a = agent();
  // A pooled agent comes back in another street: it walks on the mesh of the street it wakes in.
  if (auto* core = dynamic_cast<NavAgentCore*>(&a); core && Navigation::Mesh() && core->navMesh() != Navigation::Mesh())
    core->SetNavMesh(Navigation::Mesh());
  a.SetPosition(transform().position());
  a.SetEnabled(true);  // snaps onto the mesh
  SyncTransform();
}

void NavMeshAgent::OnDisable() {
  if (agent_) agent_->SetEnabled(false);
}

void NavMeshAgent::Update() {
  INavAgent& a = agent();
  // Someone else moved the transform (a warp by hand, a parent); follow it.
  if (!wrote_ || !NearlyEqual(transform().position(), lastWritten_, 1e-5f)) a.SetPosition(transform().position());
  a.Step(static_cast<float>(Engine::Current().deltaTime()));
  SyncTransform();
}

void NavMeshAgent::SyncTransform() {
  if (!agent_) return;
  if (agent_->updatePosition()) transform().SetPosition(agent_->position());
  if (agent_->updateRotation()) transform().SetRotation(agent_->rotation());
  lastWritten_ = transform().position();
  wrote_ = true;
}

}  // namespace engine
