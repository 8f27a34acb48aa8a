#pragma once

namespace game {

// Points the scene's unlock hooks, the characters' take and look hooks and the running game's
// start at the handbook. Call once at start-up.
void LinkHandbook();

}  // namespace game
