#pragma once
// What the bot does about the plays that take the game out of its hands: it taps every open
// earnings pop-up ("GainRevenueUI") shut, and gives the run its speed back once a play that set
// the game speed (sunbathing eases it back to 1) has let go of the chef.
namespace autoplay {

// Returns how many pop-ups it tapped.
int TapEarningsPopUps();
// Sets `speed` again when no staged play runs and the game speed is not it.
void KeepRunSpeed(double speed);

}  // namespace autoplay
