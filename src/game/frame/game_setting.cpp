/*
 * Passes one editor flag to the profile at start, or does nothing without a profile.
 */
#include "game/frame/game_setting.h"

#include "game/frame/game_hooks.h"

namespace game {

void GameSetting::Start() {
  if (IProfile* p = GameServices::Current().profile) p->SetIdNeedRemoveSetting(IsRemove);
}

}  // namespace game
