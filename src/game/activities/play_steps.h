#pragma once
// The delayed steps of a staged pad play (sunbathing, fireworks): one-shot timers and tweens that
// die with the play, and camera blends whose next step runs exactly once. Every callback holds a
// token, not the play, so a step of a play that was cleared or destroyed never runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/progress/gain_revenue_data.h"
#include "kit/camera/camera_brain.h"
#include "game/world/trriger_behaiver.h"
#include "kit/tween/tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace kit {
class VirtualCamera;
}

namespace game {

class Role;

class PlaySteps {
 public:
  // The grace after a blend's length at which its step runs when a later camera move displaced
  // the rig's one pending callback.
  static constexpr float kBlendGrace = 1.0f;

  PlaySteps() = default;
  PlaySteps(const PlaySteps&) = delete;
  PlaySteps& operator=(const PlaySteps&) = delete;
  ~PlaySteps() { Clear(); }

  // A one-shot timer in scaled game time.
  void After(double seconds, std::function<void()> step);
  // A tween that is killed by Clear; its OnComplete must go through Guard.
  void Keep(kit::Tween tween);
  // Blends the rig to `camera`; `step` runs once: on the rig's callback, at once when the rig
  // refuses the camera, or at `seconds` + kBlendGrace when a later move displaced the callback.
  void BlendThen(kit::VirtualCamera* camera, kit::BlendStyle style, float seconds, std::function<void()> step);
  // `step` wrapped so that it does nothing once the steps were cleared.
  std::function<void()> Guard(std::function<void()> step);
  // Cancels the timers, kills the tweens and disarms every pending callback.
  void Clear();
  bool Pending() const { return !_timers.empty(); }

 private:
  struct Token {
    unsigned generation = 0;
  };
  std::shared_ptr<Token> _token = std::make_shared<Token>();
  std::vector<int> _timers;
  std::vector<kit::Tween> _tweens;
};

// The play object's child by name; null (logged) when missing.
engine::Transform* FindPlayChild(engine::GameObject& play, const char* name);
// The pad on the child "VideoTrriger"; null (logged) when missing.
TrrigerBehaiver* FindPlayPad(engine::GameObject& play);
// The pad's use starts the play (`start` on `play`) for as long as the play lives.
template <class Play>
void StartPlayOnPadUse(TrrigerBehaiver& pad, Play& play, void (Play::*start)()) {
  engine::Handle<Play> self(&play);
  pad.TrrigerSuccessAction = [self, start] {
    if (Play* p = self.Get()) (p->*start)();
  };
}
// FindPlayPad with the play's start hooked to the pad's use.
template <class Play>
TrrigerBehaiver* WirePlayPad(Play& play, void (Play::*start)()) {
  TrrigerBehaiver* pad = FindPlayPad(play.gameObject());
  if (pad) StartPlayOnPadUse(*pad, play, start);
  return pad;
}

// Turns `role` to face `point` on the ground plane (no tilt); nothing when it stands on it.
void FaceFlat(Role& role, engine::Vec3 point);
// The pad's "use me" bubble when the pad was never used: only its screen-edge arrow draws while
// the pad is off screen and usable. -1 when none was made.
int MakeFreePadBubble(TrrigerBehaiver& pad, const std::string& icon);

// Through the play's hook when set, else the "GainRevenueUI" form.
void OpenWith(const std::function<void(const GainRevenueData&)>& hook, const GainRevenueData& data);

}  // namespace game
