#pragma once
// The autoplay chef: each frame it looks at the street, picks a goal and walks there by holding
// the on-screen stick, then lets go and stands while the station does its work. The stick is the
// only thing it touches.
#include "autoplay/planner.h"
#include "autoplay/steering.h"
#include "autoplay/view.h"

namespace kit {
class Joystick;
}

namespace autoplay {

// How near a pad's centre the chef may stand before it starts to pay.
inline constexpr float kPadRadius = 1.0f;

class Bot {
 public:
  explicit Bot(PathQuery query = NavMeshPath(), PlannerTuning tuning = {})
      : planner_(tuning), steering_(std::move(query)) {}

  // One frame at game time `now` (seconds).
  void Frame(const View& view, double now, kit::Joystick& stick);

  const Goal& CurrentGoal() const { return planner_.Current(); }
  const Planner& planner() const { return planner_; }
  const Steering& steering() const { return steering_; }

 private:
  // How close counts as there: at least a little more than half a frame's stride, or the chef
  // would step back and forth across the spot.
  float ArriveRadius() const;

  Planner planner_;
  Steering steering_;
  engine::Vec3 last_;
  bool hasLast_ = false;
  float stride_ = 0;
};

}  // namespace autoplay
