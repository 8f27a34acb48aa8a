#include "engine/physics/physics.h"

namespace engine {

double Physics::stepTime_ = 0.02;

void Physics::Step(double dt) {
  stepTime_ = dt;
  ++stepCount_;
}

double Physics::StepTime() { return stepTime_; }

}  // namespace engine
