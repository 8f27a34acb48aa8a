/*
 * Runs the timed steps of a staged play and holds the small helpers such plays share. After, Keep
 * and BlendThen collect timers, tweens and camera callbacks, and Clear ends them all by raising
 * the token's generation. The free functions find a play's child and pad, turn a role, make the
 * pad's bubble and open the revenue form.
 */
#include "game/activities/play_steps.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/role.h"
#include "game/frame/timer_manager.h"
#include "game/progress/guide_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/trriger_behaiver.h"
#include "game/world/trriger_data.h"

namespace game {

std::function<void()> PlaySteps::Guard(std::function<void()> step) {
  std::weak_ptr<Token> token = _token;
  // A step wrapped at generation 3 goes silent once Clear makes it 4, while a step wrapped after
  // that Clear captures 4 and runs.
  const unsigned generation = _token->generation;
  return [token, generation, step = std::move(step)] {
    auto live = token.lock();
    if (live && live->generation == generation && step) step();
  };
}

void PlaySteps::After(double seconds, std::function<void()> step) {
  // The callback needs its own id, which AddTimer returns only after the callback is built, so
  // both share this box.
  auto id = std::make_shared<int>(0);
  std::weak_ptr<Token> token = _token;
  const unsigned generation = _token->generation;
  *id = TimerManager::Instance().AddTimer(0, 1, seconds, [this, token, generation, id, step = std::move(step)] {
    auto live = token.lock();
    // This test must come before _timers is touched, because the object behind `this` may be gone.
    if (!live || live->generation != generation) return;
    // Removed before the step runs, so the step can call After or Clear without its own timer
    // still being listed.
    std::erase(_timers, *id);
    step();
  });
  if (*id) _timers.push_back(*id);
}

void PlaySteps::Keep(kit::Tween tween) {
  std::erase_if(_tweens, [](const kit::Tween& t) { return !t.IsPlaying(); });
  _tweens.push_back(std::move(tween));
}

void PlaySteps::BlendThen(kit::VirtualCamera* camera, kit::BlendStyle style, float seconds,
                          std::function<void()> step) {
  // The rig's callback and the fallback timer share this flag, and whichever comes first sets it.
  // A 2 s blend has its fallback at 3 s.
  auto done = std::make_shared<bool>(false);
  auto once = Guard([done, step = std::move(step)] {
    if (*done) return;
    *done = true;
    step();
  });
  if (!CameraManager::Instance().ActiveCamera(camera, style, once, seconds)) {
    once();
    return;
  }
  After(seconds + kBlendGrace, once);
}

void PlaySteps::Clear() {
  // Raised first, so a callback set off by the cancelling or killing below is already disarmed.
  ++_token->generation;
  if (TimerManager::HasInstance())
    for (int id : _timers) TimerManager::Instance().CancelTimer(id);
  _timers.clear();
  for (kit::Tween& t : _tweens) t.Kill();
  _tweens.clear();
}

engine::Transform* FindPlayChild(engine::GameObject& play, const char* name) {
  engine::Transform* t = play.transform().Find(name);
  if (!t) LOG_ERROR("play \"{}\" has no child \"{}\"", play.name(), name);
  return t;
}

TrrigerBehaiver* FindPlayPad(engine::GameObject& play) {
  engine::Transform* t = FindPlayChild(play, "VideoTrriger");
  TrrigerBehaiver* pad = t ? t->gameObject().GetComponent<TrrigerBehaiver>() : nullptr;
  if (t && !pad) LOG_ERROR("play \"{}\": \"VideoTrriger\" carries no special-play pad", play.name());
  return pad;
}

void FaceFlat(Role& role, engine::Vec3 point) {
  engine::Transform* root = role.GetRoot();
  if (!root) return;
  engine::Vec3 forward = point - root->position();
  forward.y = 0;
  // Within 0.0001 units on the ground there is no direction to look along.
  if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
  role.SetRotation(engine::Quat::LookRotation(forward));
}

int MakeFreePadBubble(TrrigerBehaiver& pad, const std::string& icon) {
  if (pad.State() != TrrigerState::TS_FREE) return -1;
  engine::Handle<TrrigerBehaiver> held(&pad);
  return GuideManager::Instance().CreateBubble(
      &pad.transform(), "Icon/" + icon, [] { return true; }, 0, [held] {
        TrrigerBehaiver* p = held.Get();
        return !p || !p->CanPlay();
      });
}

void OpenWith(const std::function<void(const GainRevenueData&)>& hook, const GainRevenueData& data) {
  if (hook) hook(data);
  else OpenGainRevenue(data);
}

}  // namespace game
