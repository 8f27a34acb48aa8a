#pragma once

namespace game {

// Makes the day-and-night component types (light areas, colour modifiers) nameable in content.
void RegisterDayAndNightComponents();

}  // namespace game
