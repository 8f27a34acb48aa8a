/*
 * Adds press and release hooks and a minimum gap between clicks to the engine's button.
 */
#include "game/frame/gm_button.h"

#include "engine/engine.h"
#include "game/frame/sound_volume_module.h"

namespace game {

void GMButton::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  if (OnDown) OnDown();
}

void GMButton::OnPointerUp(engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  if (OnUp) OnUp();
}

void GMButton::OnPointerClick(engine::PointerEventData& e) {
  double now = engine::Time::time();
  if (now - _timer < _interval) return;
  // Only an accepted click moves the time: at 0.3, clicks at 1.0, 1.2 and 1.35 accept the first
  // and last.
  _timer = now;
  engine::Button::OnPointerClick(e);
  SoundVolumeModule::Instance().PlaySound(kClickSoundId, "Scene", false, 0);
}

}  // namespace game
