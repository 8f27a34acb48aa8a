#pragma once
// The scene the running game plays now, and its player; null between scenes.
namespace game {

class Scene;
class Player;

Scene* LiveScene();
Player* LivePlayer();

}  // namespace game
