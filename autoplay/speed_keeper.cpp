/*
 * Restores the engine's time scale when it differs from the run's, holding off while
 * GamePlayManager is playing.
 */
#include "autoplay/speed_keeper.h"

#include "engine/engine.h"
#include "game/progress/game_play_manager.h"

namespace autoplay {

void KeepRunSpeed(double speed) {
  if (game::GamePlayManager::Instance().IsPlaying()) return;
  if (engine::Time::timeScale() != speed) engine::Time::SetTimeScale(speed);
}

}  // namespace autoplay
