/*
 * Keeps one GameServices per game context, made with empty members on first use.
 */
#include "game/frame/game_hooks.h"

#include <memory>

#include "game/frame/game_context.h"

namespace game {

GameServices& GameServices::Current() { return GameContext::Current<GameServices>(); }

}  // namespace game
