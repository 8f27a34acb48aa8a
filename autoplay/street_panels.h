#pragma once
// The side screens the bot works from the street: the wardrobe, the map between the streets and
// the errands about the street (wonder pad, comment box, wonders panel, menu board). One at a
// time: while one is open the others wait and the stick is let go.
#include <string>
#include <vector>

#include "autoplay/map_traveller.h"
#include "autoplay/street_errands.h"
#include "autoplay/view.h"
#include "autoplay/wardrobe_shopper.h"

namespace autoplay {

class Tapper;

class StreetPanels {
 public:
  // Once a frame with the street in view; true while a screen of theirs holds the chef.
  bool Frame(const View& view, double now, Tapper& tapper);
  // The errands worth a walk now, for the planner.
  std::vector<engine::Vec3> Errands(const View& view, double now) const { return errands_.Due(view, now); }
  std::optional<engine::Vec3> WonderErrand(const View& view, double now) const { return errands_.WonderErrand(view, now); }

  const WardrobeTally& Wardrobe() const { return wardrobe_.Tally(); }
  const MapTally& Map() const { return map_.Tally(); }
  const ErrandTally& Street() const { return errands_.Tally(); }

 private:
  WardrobeShopper wardrobe_;
  MapTraveller map_;
  StreetErrands errands_;
};

}  // namespace autoplay
