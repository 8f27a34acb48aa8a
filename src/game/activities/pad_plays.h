#pragma once
// The pad plays' components (sunbathing, fireworks) in the registry, and the live scene's ones as
// the special-play manager holds them.
namespace game {

class Fireworks;
class Sunbathing;
class WineBucket;

void RegisterPadPlays();
// The component on GamePlayManager's TheFireworks / TheSunBath; null when the scene has none.
Fireworks* LiveFireworks();
Sunbathing* LiveSunBath();
WineBucket* LiveWineBucket();
// The cash register's reach into the fireworks buff; the cutting kitchen's and the chef's into the
// wine bucket.
void InstallPadPlayLinks();

}  // namespace game
