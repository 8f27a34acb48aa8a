#include "autoplay/bot.h"

#include <algorithm>
#include <cmath>

#include "kit/joystick/joystick.h"

namespace autoplay {

bool TouchesPad(engine::Vec3 p, const Pad& pad, float margin) {
  const float reach = kPadHalfSide + kChefRadius + margin;
  return std::abs(p.x - pad.at.x) < reach && std::abs(p.z - pad.at.z) < reach;
}

engine::Vec3 BesidePads(engine::Vec3 target, const std::vector<Pad>& pads, float margin) {
  // A few passes: moving off one pad may land on a neighbour.
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const Pad& pad : pads) {
      if (!TouchesPad(target, pad, margin)) continue;
      const float reach = kPadHalfSide + kChefRadius + margin + 0.01f;
      const float dx = target.x - pad.at.x, dz = target.z - pad.at.z;
      // Out along the axis that needs the shorter step.
      if (reach - std::abs(dx) <= reach - std::abs(dz)) target.x = pad.at.x + (dx < 0 ? -reach : reach);
      else target.z = pad.at.z + (dz < 0 ? -reach : reach);
      moved = true;
    }
    if (!moved) break;
  }
  return target;
}

const engine::Vec3* Bot::NearestBill(const View& view) const {
  const engine::Vec3* best = nullptr;
  float bestDist = 0;
  for (const engine::Vec3& b : view.groundBills) {
    float d = Flat(view.player, b);
    if (!best || d < bestDist) best = &b, bestDist = d;
  }
  return best;
}

bool Bot::GoForBills(const View& view, double now, kit::Joystick& stick) {
  const engine::Vec3* bill = now >= billsLeftUntil_ ? NearestBill(view) : nullptr;
  if (!bill) {
    billWaitSince_ = -1;
    return false;
  }
  if (Flat(view.player, *bill) >= kBillReach) {
    billWaitSince_ = -1;
    const engine::Vec2 dir = steering_.Step(view.player, *bill, 0.5f, now);
    if (dir.Length() > 0) {
      stick.Hold(dir);
      return true;
    }
  }
  // Within reach the chef stands still: walking on to other work from here would step in and out
  // of reach with each stride, and the street's check could fall on the strides out every time.
  if (billWaitSince_ < 0) billWaitSince_ = now;
  if (now - billWaitSince_ < kBillWait) {
    stick.Release();
    return true;
  }
  billWaitSince_ = -1;
  billsLeftUntil_ = now + kBillsLeftFor;
  return false;
}

float Bot::ArriveRadius() const { return std::max(0.35f, stride_ * 0.6f); }

void Bot::Frame(const View& view, double now, kit::Joystick& stick, Tapper* tapper) {
  if (hasLast_) {
    float moved = Flat(view.player, last_);
    // Remember the longest recent stride, forgetting slowly (speed changes with the game speed).
    stride_ = std::max(moved, stride_ * 0.995f);
  }
  last_ = view.player;
  hasLast_ = true;

  if (tapper) {
    if (tapper->Busy()) return;
    if (!view.buttons.empty() && now >= nextTapAt_) {
      stick.Release();
      nextTapAt_ = now + kTapPause;
      if (tapper->Tap(view.buttons.front())) ++taps_;
      return;
    }
  }
  if (view.chefHeld) {
    stick.Release();
    return;
  }
  // The net catches on touch: steer straight at the thief every frame.
  if (view.fleeingThief) {
    stick.Hold(StickToward(view.player, *view.fleeingThief));
    return;
  }
  if (GoForBills(view, now, stick)) return;
  // A grasshopper wave comes before the street's work.
  if (std::optional<engine::Vec3> defend = grasshoppers_.Target(view, now)) {
    engine::Vec2 dir = steering_.Step(view.player, *defend, ArriveRadius(), now);
    if (dir.Length() == 0) stick.Release();
    else stick.Hold(dir);
    return;
  }

  const Goal& goal = planner_.Next(view, now);
  if (goal.kind == Goal::Kind::None) {
    stick.Release();
    return;
  }
  // A station beside a pad is worked from the side away from it: standing there would pay into
  // a pad the chef did not choose (and during the tutorial end a step unplayed).
  engine::Vec3 target =
      goal.kind == Goal::Kind::Pad ? goal.at : BesidePads(goal.at, view.pads, ArriveRadius() + 0.1f);
  engine::Vec2 dir = steering_.Step(view.player, target, ArriveRadius(), now);
  if (dir.Length() == 0) {
    planner_.Arrived(now);
    stick.Release();
    return;
  }
  stick.Hold(dir);
}

}  // namespace autoplay
