/*
 * Plays a pooled effect for a set time and then gives the object back. Awake gathers and starts
 * the particle systems; SetDruation reads that list when given 0, so Awake must have run before
 * it. Update adds up frame time until Clear.
 */
#include "game/characters/timed_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/transform.h"
#include "game/frame/simple_pool.h"

namespace game {

void TimedEffect::Awake() {
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->gameObject().SetActive(true);
    ps->Play(false);
    _particles.emplace_back(ps);
  }
}

void TimedEffect::SetDruation(float druation) {
  _druationTimer = 0;
  Druation = druation;
  if (druation == 0) {
    // Durations of 0.5, 2 and 1.2 give 2; with no particle systems the result stays 0.
    for (auto& h : _particles)
      if (engine::ParticleSystem* ps = h.Get()) Druation = std::max(Druation, ps->duration);
  }
}

void TimedEffect::Clear() {
  // A second call must not recycle the same object twice.
  if (_cleared) return;
  _cleared = true;
  for (auto& h : _particles)
    if (engine::ParticleSystem* ps = h.Get()) ps->gameObject().SetActive(false);
  _particles.clear();
  engine::GameObject* go = &gameObject();
  std::string pool = Name;
  engine::Destroy(this);
  if (SPool* p = SimplePool::Instance().GetPool(pool)) p->Recycle(go);
  else engine::Destroy(go);
}

void SimpleEffect::Update() {
  _druationTimer += static_cast<float>(engine::Time::deltaTime());
  if (Druation <= _druationTimer) Clear();
}

void AutoFollowEffect::Update() {
  _druationTimer += static_cast<float>(engine::Time::deltaTime());
  engine::Transform* target = Target.Get();
  if (target) transform().SetPosition(target->position());
  // Losing the target ends even a resident effect.
  if ((Druation <= _druationTimer && !resident) || !target) Clear();
}

}  // namespace game
