/*
 * Lets a particle burst play for a delay, then pulls its particles to a target point at growing
 * speed. Play starts the system and the countdown, and Update moves the live particles each frame
 * until none are left, then stops the system and calls the completion callback.
 */
#include "game/characters/particle_emmit_effect.h"

#include <span>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace game {

void ParticleEmmitEffect::Awake() {
  engine::ParticleSystem* ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  _system = ps;
  _buffer.resize(ps ? static_cast<size_t>(std::max(ps->maxParticles, 0)) : 0);
}

void ParticleEmmitEffect::Play(std::function<void()> complete) {
  _completeAction = std::move(complete);
  // The target is sampled once, so particles fly to where it stood at this moment even if it moves
  // later.
  if (engine::Transform* t = Target.Get()) _worldPos = t->position();
  _isActive = false;
  engine::ParticleSystem* ps = _system.Get();
  if (ps) {
    // A reused effect was left with emission off by its last pull.
    ps->emissionRateMultiplier = 1.0f;
    ps->Play();
  }
  _waiting = true;
  _delayLeft = Delay;
}

void ParticleEmmitEffect::Update() {
  if (_waiting) {
    _delayLeft -= engine::Time::deltaTime();
    if (_delayLeft > 0) return;
    _waiting = false;
    _isActive = true;
  }
  engine::ParticleSystem* ps = _system.Get();
  if (!_isActive || !ps) return;
  int n = ps->GetParticles(std::span<engine::Particle>(_buffer));
  if (n == 0) {
    _isActive = false;
    ps->Stop();
    speedAdd = 0;
    // The callback is taken out of the member before it runs, so it may call Play again with a new
    // one without losing it.
    if (auto action = std::move(_completeAction)) {
      _completeAction = nullptr;
      action();
    }
    return;
  }
  // The step per frame itself grows: with speedAddDelta 2 and frames of 0.02 s it is 0.04, then
  // 0.08, then 0.12.
  speedAdd += static_cast<float>(engine::Time::unscaledDeltaTime()) * speedAddDelta;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = _buffer[static_cast<size_t>(i)];
    engine::Vec3 to = _worldPos - p.position;
    float d = to.Length();
    // A particle within one step lands on the target and is given no life left. Emission is cut at
    // the first arrival, so the count can fall to zero and end the effect.
    if (d <= speedAdd) {
      p.position = _worldPos;
      p.remainingLifetime = 0;
      ps->emissionRateMultiplier = 0;
    } else {
      p.position = p.position + to * (speedAdd / d);
    }
  }
  ps->SetParticles(std::span<const engine::Particle>(_buffer.data(), static_cast<size_t>(n)));
}

}  // namespace game
