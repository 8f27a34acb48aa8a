#include "game/frame/game_hooks.h"

namespace game {

GameServices& GameServices::Current() {
  static GameServices services;
  return services;
}

}  // namespace game
