/*
 * Checks haptic requests and keeps the accepted ones, stamped with unscaled time, in a list that
 * belongs to one engine.
 */
#include "kit/haptics/haptics.h"

#include "engine/engine_slot.h"
#include "engine/log.h"

namespace kit {

Haptics& Haptics::Of(engine::Engine& engine) { return engine::EngineSlot<Haptics, engine::SlotHook::Render>(engine); }
Haptics& Haptics::Current() { return Of(engine::Engine::Current()); }

bool Haptics::Play(int type) {
  if (type < 0 || type >= kHapticTypeCount) {
    LOG_ERROR("haptics: unknown vibration type {}", type);
    return false;
  }
  if (type != kHapticNone) Record(type);  // "none" is a valid request that plays nothing
  return true;
}

void Haptics::Vibrate() { Record(kPlainVibration); }

// The pulse is stored before onPulse runs, so a listener reading pulses() finds it there, and the
// local copy stays valid even if the listener calls Clear.
void Haptics::Record(int type) {
  HapticPulse p{type, engine_.unscaledTime()};
  pulses_.push_back(p);
  if (onPulse) onPulse(p);
}

}  // namespace kit
