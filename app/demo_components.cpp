/*
 * Moves the demo's walker on each fixed step and registers the demo's two components by name, with
 * the walker's fields open to scene data.
 */
#include "app/demo_components.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/registry.h"

namespace app {

using namespace engine;

void DemoWalker::FixedUpdate() {
  Vec3 target = outbound_ ? to : from;
  Vec3 here = transform().position();
  Vec3 flat{target.x - here.x, 0, target.z - here.z};
  float step = speed * static_cast<float>(Time::fixedDeltaTime());
  // Within one step of the target the direction flips, but this step still heads for the old
  // target and is cut to the distance left. At speed 2 with a 0.02 s step, a walker 0.03 m away
  // moves 0.03 m, not 0.04. Height is left out, so a target above or below still counts as
  // reached.
  if (flat.Length() <= step) outbound_ = !outbound_;
  Vec3 delta = flat.Normalized() * std::min(step, flat.Length());
  if (auto* cc = GetComponent<CharacterController>())
    cc->Move(delta);
  else
    transform().Translate(delta);
}

void RegisterDemoComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<DemoWalker>("DemoWalker")
      .Field("from", &DemoWalker::from)
      .Field("to", &DemoWalker::to)
      .Field("speed", &DemoWalker::speed);
  r.Register<TriggerCounter>("TriggerCounter");
}

}  // namespace app
