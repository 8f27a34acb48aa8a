#pragma once
// Reads the running street the way a player sees it: where the chef stands and what it carries,
// the cash on the HUD, the pads with their prices, the stations of the built buildings and their
// ground marks, who waits where, and the tutorial's step with the point its marker shows.
#include <optional>

#include "autoplay/view.h"
#include "engine/math.h"

namespace kit {
class Joystick;
}

namespace game {
class Game;
}

namespace autoplay {

// None while no scene has loaded or it has no player.
std::optional<View> ReadLiveView(const game::Game& game);

// The centre (screen pixels) of a form's button the bot taps now: the new street's reward, the
// street change's skip; none while no such form is open and shown.
std::optional<engine::Vec2> FindLiveTap();

// The stick of the open joystick form; none before the form is open.
kit::Joystick* FindLiveStick();

}  // namespace autoplay
