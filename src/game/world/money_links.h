#pragma once

namespace game {

// The money road in the live scene: unlock pads placed by the scene and reaching the player, the
// scene, sounds, haptics, events and analytics; the revenue multipliers reset at each entry; the
// offline earnings run by the game. Hooks a test set first are kept.
void LinkMoneyToWorld();

}  // namespace game
