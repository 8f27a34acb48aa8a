#pragma once
// How the bot meets a grasshopper wave: in the warning it stands on the sonic pad; in the wave it
// takes the insecticide pad (free ones only), then walks at each landed grasshopper from outside the swatter's
// reach (the swatter only strikes on entering), and stands still through the swing. A pad whose
// video failed or went unanswered is left alone until a new pad is shown.
#include <optional>

#include "autoplay/view.h"

namespace autoplay {

class GrasshopperTactics {
 public:
  static constexpr float kStageDistance = 3.0f;  // outside the swatter's reach, with the arrival slack
  static constexpr double kSwingSeconds = 1.33;

  // Where to walk this frame; none when the wave asks nothing of the chef.
  std::optional<engine::Vec3> Target(const View& view, double now);

 private:
  bool Skipped(const std::optional<DefensePad>& pad, const void*& skipped) const;
  std::optional<engine::Vec3> Swat(const View& view, double now);

  const void* skippedSonic_ = nullptr;
  const void* skippedInsecticide_ = nullptr;
  bool striking_ = false;
  std::optional<engine::Vec3> prey_;
  double swingUntil_ = -1;
  engine::Vec3 lastPlayer_;
  double lastMoveAt_ = 0;
};

}  // namespace autoplay
