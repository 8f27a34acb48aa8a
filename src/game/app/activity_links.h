#pragma once
// The side activities wired to the parts that call them: the cash register and the main HUD.
namespace game {

void InstallActivityLinks();

}  // namespace game
