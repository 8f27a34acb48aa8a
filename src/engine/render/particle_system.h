#pragma once
// Particles emitted from the object along its forward, simulated in world space with game time.
// Headless there is no randomness: every particle starts alike.
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;                // world units per second
  float remainingLifetime = 0;  // seconds; at 0 or below the particle is gone
  float startLifetime = 0;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  // Main module.
  float duration = 5.0f;  // seconds of emission per cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object is enabled
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  int maxParticles = 1000;
  // Emission: particles per second, scaled by the multiplier (0 emits nothing).
  float rateOverTime = 10.0f;
  float emissionRateMultiplier = 1.0f;

  // The *Children forms also reach every particle system below this object, inactive ones too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);

  // Playing from Play until Stop, or, without looping, until the cycle is over and the last
  // particle has died. Stopped systems still age and move the particles they have.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  double time() const { return time_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Copies up to buffer.size() live particles; returns how many.
  int GetParticles(std::span<Particle> buffer) const;
  // Replaces the live particles (at most maxParticles); those without remaining lifetime are dropped.
  void SetParticles(std::span<const Particle> particles);

  void OnEnable() override;
  // An object switched off (a pooled effect going back) loses its particles and plays afresh later.
  void OnDisable() override { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }
  void Update() override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);
  void Simulate(double dt);
  void EmitOver(double dt);

  std::vector<Particle> particles_;
  double time_ = 0;
  double emitCarry_ = 0;  // fraction of a particle owed by earlier frames
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
