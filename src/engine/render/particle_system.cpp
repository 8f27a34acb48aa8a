/*
 * Emits, moves and retires particles. Each Update ages and moves the live ones, removes the dead,
 * then emits, so freed room is usable in the same step. Without looping, emission ends first and
 * playing ends once no particle is left.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  if (!withChildren) { fn(*this); return; }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A playing system is not restarted. One that has finished emitting but still has live
    // particles counts as playing, so Play does nothing to it yet.
    if (ps.playing_) return;
    ps.playing_ = ps.emitting_ = true;
    ps.time_ = 0;
    ps.emitCarry_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = ps.emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
  size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  particles_.clear();
  for (const Particle& p : particles) {
    if (static_cast<int>(particles_.size()) >= maxParticles) break;
    // Dead particles are skipped before they take up room under maxParticles.
    if (p.remainingLifetime > 0) particles_.push_back(p);
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(double dt) {
  // A zero step, as when game time stands still, changes nothing.
  if (dt <= 0) return;
  float step = static_cast<float>(dt);
  for (Particle& p : particles_) {
    p.remainingLifetime -= step;
    p.position += p.velocity * step;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (emitting_) EmitOver(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOver(double dt) {
  // The floor of one millisecond keeps fmod from dividing by zero.
  double cycle = std::max(1e-3, static_cast<double>(duration));
  double span = dt;
  if (looping) {
    time_ = std::fmod(time_ + dt, cycle);
  } else {
    // Only the rest of the cycle emits: with duration 5, time 4.5 and a step of 1, half a second
    // counts.
    span = std::min(dt, cycle - time_);
    time_ = std::min(cycle, time_ + dt);
    if (time_ >= cycle) emitting_ = false;
  }
  emitCarry_ += std::max(0.0, static_cast<double>(rateOverTime) * emissionRateMultiplier * span);
  // At 10 per second, a step of 0.0625 owes 0.625 and emits none; the next reaches 1.25, emits one
  // and carries 0.25.
  int owed = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= owed;
  int room = std::max(0, maxParticles - particleCount());
  int count = std::min(owed, room);  // what does not fit is lost, not saved up
  if (count <= 0) return;
  const Transform& t = transform();
  Particle p{t.position(), t.forward() * startSpeed, startLifetime, startLifetime};
  // A startLifetime of 0 or less creates nothing, though the owed count is already spent.
  if (p.remainingLifetime <= 0) return;
  particles_.insert(particles_.end(), count, p);
}

}  // namespace engine
