#pragma once
// The components that time a pooled effect and hand it back: SimpleEffect stays where it was put,
// AutoFollowEffect follows a target. Each showing adds a fresh component, which restarts every
// particle system of the object (inactive ones too).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class TimedEffect : public engine::Component {
 public:
  std::string Name;       // the pool to return to
  float Druation = 0;     // seconds
  // 0: the longest main duration among the object's particle systems.
  void SetDruation(float druation);
  // Ends the effect now: particles off, this component gone, the object back to its pool.
  void Clear();
  float Elapsed() const { return _druationTimer; }

  void Awake() override;

 protected:
  std::vector<engine::Handle<engine::ParticleSystem>> _particles;
  float _druationTimer = 0;
  bool _cleared = false;
};

class SimpleEffect : public TimedEffect {
 public:
  void Update() override;
};

class AutoFollowEffect : public TimedEffect {
 public:
  bool resident = false;  // ignore the duration
  engine::Handle<engine::Transform> Target;
  void SetResident(bool bol) { resident = bol; }
  void Update() override;
};

}  // namespace game
