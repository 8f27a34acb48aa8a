#pragma once
// Wires the special-play flows to the camera rig, the trade pad, the live player and the scene's
// camera visit, and the big-fish tutorial's arrow to the cutting kitchen.
namespace game {

void LinkPlaysToWorld();
// The scene's first cutting kitchen is worked by the player, or its charging runs: the big-fish
// arrow over it hides meanwhile.
bool CutKitchenWorkedByPlayer();

}  // namespace game
