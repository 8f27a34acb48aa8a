/*
 * Keeps objects on a target: one component closes in within a set time and then gives its object
 * up, the other copies the target's position every update.
 */
#include "game/characters/follow_target.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/frame/simple_pool.h"

namespace game {

void FollowTarget::Update() {
  engine::Transform* target = Target.Get();
  if (!_isStart || !target) return;
  engine::Vec3 pos = transform().position();
  engine::Vec3 to = target->position();
  float d = engine::Distance(pos, to);
  float dt = static_cast<float>(engine::Time::deltaTime());
  Duration -= dt;
  if (Duration <= 0) {
    transform().SetPosition(to);
    _isStart = false;
    engine::GameObject* go = &gameObject();
    // The follower goes before the object is recycled, so the next user does not inherit it.
    engine::Destroy(this);
    if (SPool* pool = SimplePool::Instance().GetPool("Cash")) pool->Recycle(go);
    else engine::Destroy(go);
    return;
  }
  // Speed is worked out anew from the distance and time left, so a moving target is still met.
  // With 9 units to go, 1 s left and dt 0.1, Duration becomes 0.9 and the step is 1.
  float step = d / Duration * dt;
  if (step >= d || d <= 0) transform().SetPosition(to);
  else transform().SetPosition(pos + (to - pos) * (step / d));
}

void EmotionEntity::Update() {
  if (engine::Transform* target = Target.Get()) transform().SetPosition(target->position());
}

}  // namespace game
