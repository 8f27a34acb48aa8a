#pragma once
// Chooses where the chef goes next: the tutorial's step while it runs, then the street's needs in
// order of urgency, with affordable pads first. A goal is kept until its job is done or it has
// taken too long, so the chef does not dither between two needs.
#include <string>

#include "autoplay/bill_keeper.h"
#include "autoplay/view.h"

namespace autoplay {

struct Goal {
  enum class Kind { None, Spot, Pad, Marker, PlayPad, Gate };
  Kind kind = Kind::None;
  Place place = Place::PierWork;  // with Kind::Spot
  int padId = 0;                  // with Kind::Pad
  engine::Vec3 at;

  bool operator==(const Goal& o) const {
    return kind == o.kind && (kind != Kind::Spot || place == o.place) && (kind != Kind::Pad || padId == o.padId) &&
           (kind != Kind::PlayPad || (at - o.at).SqrLength() < 0.25f);
  }
};

const char* PlaceName(Place place);
std::string Describe(const Goal& goal);

// Steps 2 to 9 end on a job at a station; an unlock paid then would end the step unplayed.
constexpr bool PadsForbidden(int tutorialStep) { return tutorialStep >= 2 && tutorialStep <= 9; }

struct PlannerTuning {
  double giveUpSeconds = 40;     // a goal not reached by then is dropped ...
  double skipSeconds = 30;       // ... and not taken again for this long
  double dwellSeconds = 2;       // the least time spent at a station once there
  double fishSeconds = 12;       // the longest time spent fishing in one go
  int enoughCatch = 4;           // fish in the basket that are worth carrying
  BillKeeping bills;             // when the counter's bills are worth a walk
};

class Planner {
 public:
  explicit Planner(PlannerTuning tuning = {}) : tuning_(tuning) {}

  // The goal for this frame (`now`: game seconds).
  const Goal& Next(const View& view, double now);
  // The chef stands at the goal from `now`.
  void Arrived(double now);
  bool HasArrived() const { return arrivedAt_ >= 0; }
  const Goal& Current() const { return goal_; }

 private:
  Goal TutorialGoal(const View& view) const;
  Goal FreeGoal(const View& view, double now) const;
  bool Done(const View& view, double now) const;
  // At a shelf that takes nothing of what the chef holds (goods for a building the bot does not
  // know), at a wine job that does not get done, or on a pad that did nothing: standing on would
  // never end.
  bool Futile(const View& view, double now) const;
  void Take(const Goal& goal, double now);

  PlannerTuning tuning_;
  Goal goal_;
  double since_ = 0;
  double arrivedAt_ = -1;
  int carriedAtArrival_ = -1;  // what the chef held when it reached its goal
  Goal dropped_;
  double droppedUntil_ = -1;
};

}  // namespace autoplay
