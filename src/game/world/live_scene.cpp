/*
 * Looks up the current game's scene and player at each call, giving null when there is no game or
 * scene.
 */
#include "game/world/live_scene.h"

#include "game/frame/game.h"
#include "game/frame/procedures.h"
#include "game/world/scene.h"

namespace game {

Scene* LiveScene() {
  Game* game = CurrentGame();
  return game ? dynamic_cast<Scene*>(game->GetScene()) : nullptr;
}

Player* LivePlayer() {
  Scene* scene = LiveScene();
  return scene ? scene->GetPlayer() : nullptr;
}

}  // namespace game
