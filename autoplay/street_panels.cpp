#include "autoplay/street_panels.h"

#include "autoplay/tapper.h"

namespace autoplay {

bool StreetPanels::Frame(const View& view, double now, Tapper& tapper) {
  errands_.Frame(view, now, tapper);
  if (errands_.Busy()) return true;
  // The screens open from the main screen's buttons only while the chef is free: past the
  // tutorial, not held, not working a station (the buttons refuse then), not carrying the big
  // goods to the kitchen.
  const bool free = view.tutorialStep >= 10 && !view.chefHeld && !view.fleeingThief && !view.carriesBigGoods &&
                    !view.chefAtWork;
  // A tap made now holds the chef too: a player lets go of the stick to tap.
  bool ready = tapper.Ready();
  wardrobe_.Frame(now, view.cash, tapper, free && !map_.Busy());
  if (wardrobe_.Busy() || (ready && !tapper.Ready())) return true;
  ready = tapper.Ready();
  map_.Frame(now, view.sceneId, tapper, free);
  if (map_.Busy() || (ready && !tapper.Ready())) return true;
  return false;
}

}  // namespace autoplay
