#pragma once
// The pad plays' components (sunbathing, fireworks) in the registry, and the live scene's ones as
// the special-play manager holds them.
namespace game {

class Fireworks;
class Sunbathing;

void RegisterPadPlays();
// The component on GamePlayManager's TheFireworks / TheSunBath; null when the scene has none.
Fireworks* LiveFireworks();
Sunbathing* LiveSunBath();
// The cash register's reach into the fireworks buff.
void InstallPadPlayLinks();

}  // namespace game
