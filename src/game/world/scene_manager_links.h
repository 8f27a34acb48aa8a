#pragma once

namespace game {

// The scene managers of other parts that the live scene steps at entry, each frame and at exit:
// the scene's music and volumes, the customers' moods, and the characters' follow effects.
void LinkSceneManagers();

}  // namespace game
