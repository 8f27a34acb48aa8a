#pragma once
// Money particles drawn into a point (the cash counter of the main form): after Delay seconds of
// game time every live particle moves a growing step toward the point each frame; the completion
// action runs once when the last one has been absorbed.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"

namespace game {

class ParticleEmmitEffect : public engine::Component {
 public:
  engine::Handle<engine::Transform> Target;
  float speedAdd = 0;
  float speedAddDelta = 10;  // growth of speedAdd per real second
  float Delay = 1;           // game seconds before the pull starts

  void Awake() override;
  void Play(std::function<void()> complete);
  void Update() override;
  bool IsActive() const { return _isActive; }

 private:
  engine::Handle<engine::ParticleSystem> _system;
  std::vector<engine::Particle> _buffer;
  bool _isActive = false;
  bool _waiting = false;
  double _delayLeft = 0;
  engine::Vec3 _worldPos;
  std::function<void()> _completeAction;
};

}  // namespace game
