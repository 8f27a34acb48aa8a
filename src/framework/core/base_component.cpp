/*
 * Passes game speed straight to and from engine::Time, keeping no copy.
 */
#include "framework/core/base_component.h"

#include "engine/engine.h"

namespace fw {

double BaseComponent::GameSpeed() const { return engine::Time::timeScale(); }
void BaseComponent::SetGameSpeed(double speed) { engine::Time::SetTimeScale(speed); }

}  // namespace fw
