#include "autoplay/bot.h"

#include <algorithm>

#include "kit/joystick/joystick.h"

namespace autoplay {

float Bot::ArriveRadius() const { return std::max(0.35f, stride_ * 0.6f); }

void Bot::Frame(const View& view, double now, kit::Joystick& stick) {
  if (hasLast_) {
    float moved = Flat(view.player, last_);
    // Remember the longest recent stride, forgetting slowly (speed changes with the game speed).
    stride_ = std::max(moved, stride_ * 0.995f);
  }
  last_ = view.player;
  hasLast_ = true;

  const Goal& goal = planner_.Next(view, now);
  if (goal.kind == Goal::Kind::None) {
    stick.Release();
    return;
  }
  engine::Vec2 dir = steering_.Step(view.player, goal.at, ArriveRadius(), now);
  if (dir.Length() == 0) {
    planner_.Arrived(now);
    // Standing on a pad would buy it; while pads must wait, step off it instead.
    if (PadsForbidden(view.tutorialStep)) {
      for (const Pad& pad : view.pads) {
        if (Flat(view.player, pad.at) < kPadRadius) {
          engine::Vec2 away = StickToward(pad.at, view.player);
          stick.Hold(away.Length() > 0 ? away : engine::Vec2{1, 0});
          return;
        }
      }
    }
    stick.Release();
    return;
  }
  stick.Hold(dir);
}

}  // namespace autoplay
