#pragma once
// The autoplay chef: each frame it looks at the street, picks a goal and walks there by holding
// the on-screen stick, then lets go and stands while the station does its work. Before that, it
// taps the buttons worth a tap (with the stick let go), chases a thief it holds the net for, and
// walks over bills lying on the street.
#include "autoplay/grasshopper_tactics.h"
#include "autoplay/planner.h"
#include "autoplay/steering.h"
#include "autoplay/tapper.h"
#include "autoplay/view.h"

namespace kit {
class Joystick;
}

namespace autoplay {

// A pad's square (half its side) and the chef's own reach beyond its centre: inside both, the
// pad counts the chef as standing on it.
inline constexpr float kPadHalfSide = 1.0f;
inline constexpr float kChefRadius = 0.4f;

// Whether a chef at `p` touches the pad, with `margin` to spare.
bool TouchesPad(engine::Vec3 p, const Pad& pad, float margin = 0);
// `target`, or the nearest point beside the pads it lies on, `margin` clear of them.
engine::Vec3 BesidePads(engine::Vec3 target, const std::vector<Pad>& pads, float margin);

class Bot {
 public:
  explicit Bot(PathQuery query = NavMeshPath(), PlannerTuning tuning = {})
      : planner_(tuning), steering_(std::move(query)) {}

  // One frame at game time `now` (seconds); `tapper` taps the buttons (none: they are left); the
  // caller moves the tapper on once a frame.
  void Frame(const View& view, double now, kit::Joystick& stick, Tapper* tapper = nullptr);
  int Taps() const { return taps_; }

  const Goal& CurrentGoal() const { return planner_.Current(); }
  const Planner& planner() const { return planner_; }
  const Steering& steering() const { return steering_; }

 private:
  // How close counts as there: at least a little more than half a frame's stride, or the chef
  // would step back and forth across the spot.
  float ArriveRadius() const;
  const engine::Vec3* NearestBill(const View& view) const;
  // Walks to the nearest bill on the street and stands beside it until the street hands it over;
  // false when there is none to go for (the chef does its other work).
  bool GoForBills(const View& view, double now, kit::Joystick& stick);

  Planner planner_;
  GrasshopperTactics grasshoppers_;
  Steering steering_;
  engine::Vec3 last_;
  bool hasLast_ = false;
  float stride_ = 0;
  int taps_ = 0;
  // Game seconds between two taps: a button's answer (a form opening, a video) takes a moment.
  static constexpr double kTapPause = 1.0;
  double nextTapAt_ = 0;
  // The street takes a bill within a metre into the chef's hands, twice a second: the chef stands
  // within this reach until it does; a bill still there after the wait is left for a while.
  static constexpr float kBillReach = 0.8f;
  static constexpr double kBillWait = 2.0, kBillsLeftFor = 20.0;
  double billWaitSince_ = -1;
  double billsLeftUntil_ = -1;
};

}  // namespace autoplay
