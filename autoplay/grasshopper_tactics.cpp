#include "autoplay/grasshopper_tactics.h"

#include <cmath>

#include "autoplay/steering.h"

namespace autoplay {

namespace {
constexpr float kSamePrey = 0.6f;   // a landed grasshopper this near the last one is the same
constexpr float kMoved = 0.05f;
constexpr double kStuckSeconds = 3;
constexpr float kAtStage = 1.0f;  // more than the steering's arrival radius at speed
}  // namespace

// A refused pad is remembered by identity; once it is gone a new one is tried again.
bool GrasshopperTactics::Skipped(const std::optional<DefensePad>& pad, const void*& skipped) const {
  if (!pad) {
    skipped = nullptr;
    return true;
  }
  if (pad->refused) skipped = pad->identity;
  // Only free pads are taken: a video is the player's choice, not the bot's.
  return pad->video || skipped == pad->identity;
}

std::optional<engine::Vec3> GrasshopperTactics::Target(const View& view, double now) {
  if (view.tutorialStep < 10) return std::nullopt;
  const WaveView& w = view.grasshoppers;
  const bool sonicSkipped = Skipped(w.sonicPad, skippedSonic_);
  const bool insecticideSkipped = Skipped(w.insecticidePad, skippedInsecticide_);
  if (w.warning && !sonicSkipped) return w.sonicPad->at;
  if (!w.wave) {
    striking_ = false;
    prey_.reset();
    return std::nullopt;
  }
  if (!w.insecticide && !insecticideSkipped) return w.insecticidePad->at;
  return Swat(view, now);
}

bool GrasshopperTactics::Left(engine::Vec3 grasshopper, double now) const {
  for (const LeftAlone& l : left_)
    if (now < l.until && Flat(l.at, grasshopper) < kSamePrey) return true;
  return false;
}

std::optional<engine::Vec3> GrasshopperTactics::Swat(const View& view, double now) {
  const WaveView& w = view.grasshoppers;
  if (now < swingUntil_) return view.player;  // the swing holds the chef
  // The grasshopper walked at has flown off (swatted): wait out the swing, then the next one.
  if (prey_) {
    bool still = false;
    for (const engine::Vec3& g : w.landed) still = still || Flat(g, *prey_) < kSamePrey;
    if (!still) {
      if (striking_) swingUntil_ = now + kSwingSeconds;
      striking_ = false;
      prey_.reset();
      return view.player;
    }
  }
  if (striking_ && now - strikeSince_ > kStrikeSeconds) {
    std::erase_if(left_, [&](const LeftAlone& l) { return now >= l.until; });
    left_.push_back({*prey_, now + kLeftSeconds});
    striking_ = false;
    prey_.reset();
  }
  if (!prey_) {
    const engine::Vec3* nearest = nullptr;
    for (const engine::Vec3& g : w.landed)
      if (!Left(g, now) && (!nearest || Flat(g, view.player) < Flat(*nearest, view.player))) nearest = &g;
    if (!nearest && !w.landed.empty()) return std::nullopt;  // none worth a try now: the street's work
    if (!nearest) return w.field;  // all in flight: wait in the field
    prey_ = *nearest;
    striking_ = false;
    lastMoveAt_ = now;
  }
  if (striking_) return *prey_;
  // Come in from outside the reach, on the side the chef is on.
  engine::Vec3 away{view.player.x - prey_->x, 0, view.player.z - prey_->z};
  float len = std::sqrt(away.x * away.x + away.z * away.z);
  if (len < 1e-3f) away = {0, 0, 1}, len = 1;
  const engine::Vec3 stage{prey_->x + away.x / len * kStageDistance, prey_->y, prey_->z + away.z / len * kStageDistance};
  // A stage point the chef cannot get to (beside a shed): it goes straight in after a while.
  if (Flat(view.player, lastPlayer_) > kMoved) {
    lastPlayer_ = view.player;
    lastMoveAt_ = now;
  }
  const bool stuck = now - lastMoveAt_ > kStuckSeconds;
  if (std::abs(len - kStageDistance) > kAtStage && !stuck) return stage;
  striking_ = true;
  strikeSince_ = now;
  return *prey_;
}

}  // namespace autoplay
