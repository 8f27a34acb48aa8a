#include "autoplay/planner.h"

#include "autoplay/meat_buyer.h"
#include "autoplay/steering.h"
#include "autoplay/wine_brewer.h"

#include <algorithm>
#include <limits>

namespace autoplay {

namespace {

constexpr float kSameSeat = 0.3f;  // metres: two seats of a table lie further apart

Goal SpotGoal(Place place, engine::Vec3 at) {
  Goal g;
  g.kind = Goal::Kind::Spot;
  g.place = place;
  g.at = at;
  return g;
}

Goal SpotGoal(const View& view, Place place) {
  if (const Spot* s = view.Find(place)) return SpotGoal(place, s->at);
  return {};
}

// The cheapest pad the cash covers; ties go to the earlier pad of the street. The gate's pad waits
// until it is the only one left: the street is finished before the player moves on.
const Pad* AffordablePad(const View& view) {
  const Pad* best = nullptr;
  for (const Pad& p : view.pads) {
    if (p.price <= 0 || p.price > view.cash) continue;
    if (p.opensScene && view.pads.size() > 1) continue;
    if (!best || p.price < best->price || (p.price == best->price && p.id < best->id)) best = &p;
  }
  return best;
}

const Pad* FindPad(const View& view, int id) {
  for (const Pad& p : view.pads)
    if (p.id == id) return &p;
  return nullptr;
}

// The nearest of these pads, as a goal; none without one.
Goal NearestPlayPad(const View& view, const std::vector<engine::Vec3>& pads) {
  Goal g;
  float best = std::numeric_limits<float>::max();
  for (const engine::Vec3& at : pads) {
    const float d = Flat(view.player, at);
    if (d >= best) continue;
    best = d;
    g.kind = Goal::Kind::PlayPad;
    g.at = at;
  }
  return g;
}

bool Listed(const std::vector<engine::Vec3>& pads, engine::Vec3 at) {
  for (const engine::Vec3& p : pads)
    if (Flat(p, at) < 0.5f) return true;
  return false;
}

Goal PadGoal(const Pad& pad) {
  Goal g;
  g.kind = Goal::Kind::Pad;
  g.padId = pad.id;
  g.at = pad.at;
  return g;
}

// The gate shows once the street is bought out: on to the next one.
Goal GateGoal(engine::Vec3 gate) {
  Goal g;
  g.kind = Goal::Kind::Gate;
  g.at = gate;
  return g;
}

// The pad a marker stands on, else the nearest one to it.
const Pad* PadUnder(const View& view, engine::Vec3 marker) {
  const Pad* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (const Pad& p : view.pads) {
    engine::Vec3 d = p.at - marker;
    float dist = d.x * d.x + d.z * d.z;
    if (dist < bestDist) {
      best = &p;
      bestDist = dist;
    }
  }
  return best;
}

}  // namespace

const char* PlaceName(Place place) {
  switch (place) {
    case Place::PierWork: return "pier";
    case Place::PierBasket: return "pier basket";
    case Place::KitchenShelf: return "kitchen shelf";
    case Place::KitchenWok: return "wok";
    case Place::DirtySeat: return "dirty seat";
    case Place::RegisterWork: return "register";
    case Place::RegisterPickup: return "register bills";
    case Place::CutKitchen: return "cutting kitchen";
    case Place::MeatShelf: return "meat shelf";
    case Place::StagePile: return "stage pile";
    case Place::WineFarm: return "wine farm";
    case Place::WineBucket: return "wine bucket";
    case Place::CutWok: return "cutting board";
    case Place::TrashBin: return "trash bin";
  }
  return "?";
}

std::string Describe(const Goal& goal) {
  switch (goal.kind) {
    case Goal::Kind::None: return "idle";
    case Goal::Kind::Spot: return PlaceName(goal.place);
    case Goal::Kind::Pad: return "pad " + std::to_string(goal.padId);
    case Goal::Kind::Marker: return "marker";
    case Goal::Kind::PlayPad: return "play pad";
    case Goal::Kind::Gate: return "gate";
  }
  return "?";
}

Goal Planner::TutorialGoal(const View& view) const {
  switch (view.tutorialStep) {
    case 0:
    case 1: {
      // The marker stands on the pad to buy; without one, the cheapest pad on show.
      const Pad* pad = view.marker ? PadUnder(view, *view.marker) : AffordablePad(view);
      if (pad) return PadGoal(*pad);
      if (view.marker) {
        Goal g;  // no pad on show yet: wait at the marker
        g.kind = Goal::Kind::Marker;
        g.at = *view.marker;
        return g;
      }
      return {};
    }
    case 2: return SpotGoal(view, Place::PierWork);
    case 3: return SpotGoal(view, Place::PierBasket);
    case 4: return SpotGoal(view, Place::KitchenShelf);
    case 5:
    case 6: {
      // Keep cooking until a guest has eaten; an order of more dishes than the first catch made
      // sends the chef back for more fish.
      if (view.kitchenStocked || !view.kitchenLacks) return SpotGoal(view, Place::KitchenWok);
      if (view.carried > 0) return SpotGoal(view, Place::KitchenShelf);
      if (view.pierCatch > 0) return SpotGoal(view, Place::PierBasket);
      return SpotGoal(view, Place::PierWork);
    }
    case 7: {
      // The marker floats over the dirty seat.
      if (view.marker) return SpotGoal(Place::DirtySeat, *view.marker);
      return SpotGoal(view, Place::DirtySeat);
    }
    case 8: return SpotGoal(view, Place::RegisterWork);
    case 9: return SpotGoal(view, Place::RegisterPickup);
    default: return {};
  }
}

Goal Planner::FreeGoal(const View& view, double now) const {
  if (const Pad* pad = AffordablePad(view)) {
    if (!(now < droppedUntil_ && dropped_ == PadGoal(*pad))) return PadGoal(*pad);
  }
  if (view.gate) return GateGoal(*view.gate);
  // Cash worth paying into the wonder goes there as to a pad to buy; a look at it once bought too.
  if (view.wonderErrand) {
    const Goal g = NearestPlayPad(view, {*view.wonderErrand});
    if (!(now < droppedUntil_ && dropped_ == g)) return g;
  }
  auto can = [&](Place p) {
    const bool dropped = now < droppedUntil_ && dropped_.kind == Goal::Kind::Spot && dropped_.place == p;
    return view.Find(p) != nullptr && !dropped;
  };
  auto spot = [&](Place p) { return SpotGoal(view, p); };
  // Goods the bucket asks for go in first: the bucket stands by the farms, and the way across the
  // street from there would pass the farms and take more.
  if (can(Place::WineBucket)) return spot(Place::WineBucket);
  // What is left over fills the hands, and no fish or dish could be carried: into the bin first.
  if (can(Place::TrashBin)) return spot(Place::TrashBin);
  if (BillsWorthTaking(view, tuning_.bills) && can(Place::RegisterPickup)) return spot(Place::RegisterPickup);
  if (view.customerAtRegister && !view.registerStaffed && can(Place::RegisterWork)) return spot(Place::RegisterWork);
  if (view.dirtySeat && can(Place::DirtySeat)) return spot(Place::DirtySeat);
  if (view.carriesBigGoods && can(Place::CutKitchen)) return spot(Place::CutKitchen);
  if (can(Place::MeatShelf)) return spot(Place::MeatShelf);
  if (view.carried > 0 && view.kitchenLacks && can(Place::KitchenShelf)) return spot(Place::KitchenShelf);
  const bool canCook = view.kitchenOrders && view.kitchenStocked;
  if (canCook && !view.kitchenStaffed && can(Place::KitchenWok)) return spot(Place::KitchenWok);
  if (view.pierCatch > 0 && view.kitchenLacks && view.carried == 0 && can(Place::PierBasket))
    return spot(Place::PierBasket);
  // The cutting kitchen's guests, then the wine bucket's goods, with empty hands.
  if (can(Place::CutWok)) return spot(Place::CutWok);
  if (view.carried == 0 && can(Place::WineFarm)) return spot(Place::WineFarm);
  // Nothing pressing at the counters: the stage's pile, the fish car's pad, then a play, before
  // more fishing.
  if (view.stagePile > 0 && can(Place::StagePile)) return spot(Place::StagePile);
  auto pad = [&](const std::vector<engine::Vec3>& pads) {
    Goal g = NearestPlayPad(view, pads);
    const bool dropped = now < droppedUntil_ && dropped_ == g;
    return dropped ? Goal{} : g;
  };
  if (!view.carriesBigGoods && view.carried == 0)
    if (Goal g = pad(view.tradePads); g.kind != Goal::Kind::None) return g;
  // A shelf short of beef or chicken: the stall's pad, whose form the meat buyer fills in.
  if (!view.carriesBigGoods && view.carried == 0)
    if (Goal g = pad(MeatPads(view)); g.kind != Goal::Kind::None) return g;
  if (Goal g = pad(view.playPads); g.kind != Goal::Kind::None) return g;
  // The street's errands (the wonder's pad, a panel pad, the menu board) when nothing else waits.
  if (!view.carriesBigGoods)
    if (Goal g = pad(view.errandPads); g.kind != Goal::Kind::None) return g;
  // A hired fisher holds the rod: the chef would only wait behind him.
  const bool canFish = !view.pierStaffed && can(Place::PierWork);
  if (view.kitchenLacks && canFish) return spot(Place::PierWork);
  if (canCook && can(Place::KitchenWok)) return spot(Place::KitchenWok);
  if (canFish) return spot(Place::PierWork);
  return {};
}

bool Planner::Done(const View& view, double now) const {
  if (goal_.kind == Goal::Kind::None || goal_.kind == Goal::Kind::Marker) return true;
  if (goal_.kind == Goal::Kind::Gate) return !view.gate;
  if (goal_.kind == Goal::Kind::Pad) {
    const Pad* pad = FindPad(view, goal_.padId);
    return !pad || view.cash <= 0;
  }
  if (goal_.kind == Goal::Kind::PlayPad) {
    // Used (it leaves the view), or stood on long enough without effect.
    if (!Listed(view.tradePads, goal_.at) && !Listed(view.playPads, goal_.at) && !Listed(MeatPads(view), goal_.at) &&
        !Listed(view.errandPads, goal_.at))
      return true;
    return arrivedAt_ >= 0 && now - arrivedAt_ > tuning_.dwellSeconds + 2;
  }
  if (!view.Find(goal_.place) && goal_.place != Place::DirtySeat) return true;
  if (arrivedAt_ < 0) return false;
  const double stood = now - arrivedAt_;
  if (stood < tuning_.dwellSeconds) return false;
  switch (goal_.place) {
    case Place::PierWork: return view.pierCatch >= tuning_.enoughCatch || stood > tuning_.fishSeconds;
    case Place::PierBasket: return view.pierCatch == 0 || view.carried > 0;
    case Place::KitchenShelf: return view.carried == 0 || !view.kitchenLacks;
    case Place::KitchenWok: return !view.kitchenOrders || !view.kitchenStocked;
    case Place::DirtySeat: {
      // Another seat got dirty while this one was cleaned: the job moves there.
      const Spot* seat = view.Find(Place::DirtySeat);
      return !view.dirtySeat || !seat || Flat(seat->at, goal_.at) > kSameSeat;
    }
    case Place::RegisterWork: return !view.customerAtRegister;
    case Place::RegisterPickup: return view.registerBills <= 0;
    case Place::CutKitchen: return !view.carriesBigGoods;
    case Place::MeatShelf: return stood > tuning_.dwellSeconds + 3;  // the spot leaves with the meat
    case Place::StagePile: return view.stagePile <= 0;
    case Place::TrashBin: return stood > tuning_.dwellSeconds + 3;  // the spot leaves with the goods
    case Place::WineFarm:
    case Place::WineBucket:
    case Place::CutWok: return WineJobDone(goal_.place, stood, tuning_.dwellSeconds);
  }
  return true;
}

bool Planner::Futile(const View& view, double now) const {
  if (arrivedAt_ < 0) return false;
  // A pad stood on a while that still shows: it refused (a stall whose meat the cash does not
  // cover); the chef would stand on it for good, for it only acts on a fresh step onto it.
  if (goal_.kind == Goal::Kind::PlayPad)
    return now - arrivedAt_ > tuning_.dwellSeconds + 2 &&
           (Listed(view.tradePads, goal_.at) || Listed(view.playPads, goal_.at) || Listed(MeatPads(view), goal_.at));
  if (goal_.kind != Goal::Kind::Spot) return false;
  if (IsWinePlace(goal_.place)) return WineJobDone(goal_.place, now - arrivedAt_, tuning_.dwellSeconds);
  if (goal_.place != Place::KitchenShelf) return false;
  return now - arrivedAt_ > tuning_.dwellSeconds + 2 && carriedAtArrival_ >= 0 && view.carried >= carriedAtArrival_;
}

void Planner::Take(const Goal& goal, double now) {
  if (goal == goal_) {
    // A moved marker or a new seat: far enough off, it is walked to afresh.
    if (Flat(goal.at, goal_.at) > kSameSeat) {
      since_ = now;
      arrivedAt_ = -1;
    }
    goal_.at = goal.at;
    return;
  }
  goal_ = goal;
  since_ = now;
  arrivedAt_ = -1;
  carriedAtArrival_ = -1;
}

const Goal& Planner::Next(const View& view, double now) {
  if (view.tutorialStep < 10) {
    Goal g = TutorialGoal(view);
    if (PadsForbidden(view.tutorialStep) && g.kind == Goal::Kind::Pad) g = {};
    Take(g, now);
    return goal_;
  }
  if (goal_.kind != Goal::Kind::None && arrivedAt_ < 0 && now - since_ > tuning_.giveUpSeconds) {
    dropped_ = goal_;
    droppedUntil_ = now + tuning_.skipSeconds;
    goal_ = {};
  }
  if (arrivedAt_ >= 0 && carriedAtArrival_ < 0) carriedAtArrival_ = view.carried;
  if (Futile(view, now)) {
    dropped_ = goal_;
    droppedUntil_ = now + tuning_.skipSeconds;
    goal_ = {};
  }
  // A play or trade pad on the way is used before anything else.
  if (goal_.kind == Goal::Kind::PlayPad && !Done(view, now)) return goal_;
  // The fish car waits for no one: empty hands take its fish before the next purchase.
  if (view.carried == 0 && !view.Find(Place::TrashBin) && !view.tradePads.empty()) {
    Goal g = NearestPlayPad(view, view.tradePads);
    if (!(now < droppedUntil_ && dropped_ == g)) {
      Take(g, now);
      return goal_;
    }
  }
  if (goal_.kind == Goal::Kind::Pad) {
    // Pads are worth interrupting anything but themselves.
    if (Done(view, now)) Take(FreeGoal(view, now), now);
    return goal_;
  }
  if (const Pad* pad = AffordablePad(view); pad && !(now < droppedUntil_ && dropped_ == PadGoal(*pad))) {
    Take(PadGoal(*pad), now);
    return goal_;
  }
  if (view.gate) {
    Take(GateGoal(*view.gate), now);
    return goal_;
  }
  if (Done(view, now)) {
    Goal next = FreeGoal(view, now);
    if (next == goal_) since_ = now;  // nothing better to do: the same job again
    Take(next, now);
  }
  return goal_;
}

void Planner::Arrived(double now) {
  if (arrivedAt_ < 0) arrivedAt_ = now;
}

}  // namespace autoplay
