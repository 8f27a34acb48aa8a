#pragma once
// How the bot meets a grasshopper wave: in the warning it stands on the sonic pad; in the wave it
// takes the insecticide pad (free ones only), then walks at each landed grasshopper from outside the swatter's
// reach (the swatter only strikes on entering), and stands still through the swing. A pad whose
// video failed or went unanswered is left alone until a new pad is shown. A strike that lands
// nothing (the chef went straight in and stands within the reach, where the swatter does not strike
// again) is given up, and that grasshopper left for a while for the others.
#include <optional>
#include <vector>

#include "autoplay/view.h"

namespace autoplay {

class GrasshopperTactics {
 public:
  static constexpr float kStageDistance = 3.0f;  // outside the swatter's reach, with the arrival slack
  static constexpr double kSwingSeconds = 1.33;
  static constexpr double kStrikeSeconds = 4;  // a strike that long without a hit is given up
  static constexpr double kLeftSeconds = 20;   // and its grasshopper left alone this long

  // Where to walk this frame; none when the wave asks nothing of the chef.
  std::optional<engine::Vec3> Target(const View& view, double now);

 private:
  bool Skipped(const std::optional<DefensePad>& pad, const void*& skipped) const;
  std::optional<engine::Vec3> Swat(const View& view, double now);
  bool Left(engine::Vec3 grasshopper, double now) const;

  const void* skippedSonic_ = nullptr;
  const void* skippedInsecticide_ = nullptr;
  bool striking_ = false;
  std::optional<engine::Vec3> prey_;
  double swingUntil_ = -1;
  engine::Vec3 lastPlayer_;
  double lastMoveAt_ = 0;
  double strikeSince_ = 0;
  struct LeftAlone {
    engine::Vec3 at;
    double until;
  };
  std::vector<LeftAlone> left_;
};

}  // namespace autoplay
