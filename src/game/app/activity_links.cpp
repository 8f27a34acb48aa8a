/*
 * Passes the one activity wiring call on to the pad plays.
 */
#include "game/app/activity_links.h"

#include "game/activities/pad_plays.h"

namespace game {

void InstallActivityLinks() { InstallPadPlayLinks(); }

}  // namespace game
