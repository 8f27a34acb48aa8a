// The scene's scripted camera tours: the normal camera follows a tour target that moves to what
// the player should see and back, while the rig's AutoFollow tells the game a tour owns the camera.
#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "game/frame/ienumerator_tool.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "kit/tween/sequence.h"
#include "kit/tween/tweens.h"

namespace game {
namespace {

constexpr float kMove = 0.8f;     // to the target and back
constexpr float kNarrow = 8.0f;   // degrees
constexpr float kWiden = 0.5f;    // seconds for the field of view to return

engine::Transform* PlayerRoot() { return SceneLinks::Current().playerModelRoot(); }
engine::Vec3 PlayerPos() {
  engine::Transform* p = PlayerRoot();
  return p ? p->position() : engine::Vec3{};
}
float Dt() { return static_cast<float>(engine::Time::deltaTime()); }

void SetFov(float v) {
  if (kit::VirtualCamera* c = CameraManager::Instance().NormalCamera.Get()) c->fieldOfView = v;
}

engine::GameObject* BeginTour() {
  auto& rig = CameraManager::Instance();
  rig.SetAutoFollow(true);
  engine::GameObject* target = engine::GameObject::Create("CameraTourTarget");
  target->transform().SetPosition(PlayerPos());
  rig.SetNormalTarget(&target->transform());
  return target;
}

// Accepts a null target. The camera looks at the player root again and follows its CamAttach
// child, or the root where there is no such child; AutoFollow drops even when no player is found.
void EndTour(engine::GameObject* target) {
  if (target) engine::Destroy(target);
  auto& rig = CameraManager::Instance();
  if (engine::Transform* p = PlayerRoot()) {
    engine::Transform* attach = p->Find("CamAttach");
    rig.SetNormalTarget(p, attach ? attach : p);
  }
  rig.SetAutoFollow(false);
}

// Runs across many frames, so the parameters are taken by value: references could dangle after the
// caller returns. t counts on from the way out into the stop. With a stopTimer of 2 the stop ends
// at t = 2.8 and the way back adds 0.8, about 3.6 seconds in all.
engine::Routine PointTour(engine::Vec3 endPos, engine::Handle<engine::Transform> role, bool hasRole,
                          std::function<void()> endBack, bool isFov, float stopTimer) {
  engine::Handle<engine::GameObject> target = BeginTour();
  kit::VirtualCamera* normal = CameraManager::Instance().NormalCamera.Get();
  float F = normal ? normal->fieldOfView : 60.0f;
  engine::Vec3 S = target->transform().position();
  auto place = [&](engine::Vec3 p) {
    if (target) target->transform().SetPosition(p);
  };
  // Asked anew each frame, so a walking role stays in view; once the role is gone the answer is
  // the target's own position, and the stop loop leaves it where it is.
  auto rolePos = [&]() { return role ? role->position() : target ? target->transform().position() : S; };
  float t = 0;
  bool narrowed = false;
  if (hasRole) {
    while (t <= kMove && target) {
      t += Dt();
      // At t = 0.4 the target is halfway. The last pass takes t beyond 0.8, and min holds the
      // factor at 1 so the target does not overshoot.
      place(S + (rolePos() - S) * std::min(1.0f, t / kMove));
      co_await engine::Wait::NextFrame();
    }
    if (endBack) endBack();
    while (t < kMove + stopTimer && target) {
      t += Dt();
      place(rolePos());
      if (isFov && t > kMove && !narrowed) {
        narrowed = true;
        kit::Float(F, F - kNarrow, kMove, SetFov);
      }
      co_await engine::Wait::NextFrame();
    }
  } else {
    while (t <= kMove && target) {
      t += Dt();
      place(S + (endPos - S) * std::min(1.0f, t / kMove));
      co_await engine::Wait::NextFrame();
    }
    while (t < kMove + stopTimer && target) {
      t += Dt();
      place(endPos);
      if (t > kMove && !narrowed) {
        // A point tour narrows whatever isFov says; its callback waits for the narrowing.
        narrowed = true;
        kit::Float(F, F - kNarrow, kMove, SetFov).OnComplete([cb = std::move(endBack)] {
          if (cb) cb();
        });
      }
      co_await engine::Wait::NextFrame();
    }
    // The narrowing above ignored isFov, so the widening below has to run as well.
    isFov = true;
  }
  if (!target) {  // the scene went away under the tour
    CameraManager::Instance().SetAutoFollow(false);
    co_return;
  }
  // The player's position is read once here, so a player who walks on is not chased; EndTour then
  // hands the camera over. The widening takes 0.5 seconds and fits inside the 0.8 second wait.
  kit::Move(target->transform(), PlayerPos(), kMove);
  if (isFov) kit::Float(F - kNarrow, F, kWiden, SetFov);
  co_await engine::Wait::Seconds(kMove);
  EndTour(target.Get());
}

}  // namespace

void Scene::StartAutoCameraFollow(engine::Vec3 endPos, engine::Transform* role, std::function<void()> endBack,
                                  bool isFov, float stopTimer) {
  IEnumeratorTool* host = IEnumeratorTool::Instance();
  if (!host) {
    LOG_ERROR("camera tour: no IEnumeratorTool");
    return;
  }
  host->StartRoutine(PointTour(endPos, role, role != nullptr, std::move(endBack), isFov, stopTimer));
  SceneLinks::Current().handbookRefreshShowTime(3.6f);
}

// Each point costs 1.5 seconds of travel and 1.5 of rest, and the return 1 more: two points take 7
// seconds. The return position is read while the sequence is built, before the first leg plays.
void Scene::StartAutoCameraFollowList(const std::vector<engine::Vec3>& points) {
  if (points.empty()) return;
  engine::GameObject* target = BeginTour();
  engine::Handle<engine::GameObject> handle(target);
  auto seq = kit::NewSequence();
  for (engine::Vec3 p : points) {
    seq.Append(kit::Move(target->transform(), p, 1.5f));
    seq.AppendInterval(1.5f);
  }
  seq.Append(kit::Move(target->transform(), PlayerPos(), 1.0f));
  // Runs seconds later, when the target may be gone with its scene; the handle then gives null,
  // which EndTour accepts.
  seq.AppendCallback([handle] { EndTour(handle.Get()); });
}

}  // namespace game
