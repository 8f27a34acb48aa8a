#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/routine_runner.h"

namespace engine {

Component::Component() = default;

// A copy takes the configuration (enabled flag and the derived class's fields) but none of the
// lifecycle state: it wakes afresh on its new object.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !IsAlive()) return;
  if (value) {
    lifecycle::WakeComponent(*this);
  } else if (live_) {
    live_ = false;
    Engine::Current().OnComponentDead(this);
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) return 0;
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (Engine::HasCurrent()) Engine::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

}  // namespace engine
