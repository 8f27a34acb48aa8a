#pragma once
// The scene object on which plain objects run their routines across frames. Made once at start
// ("IEnumeratorTool") and alive for the whole run.
#include <functional>

#include "engine/component.h"

namespace game {

class IEnumeratorTool : public engine::Component {
 public:
  // The host, or null before it has woken (or after it was destroyed).
  static IEnumeratorTool* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Waits `time` seconds of game time, then calls `action` once (nothing when it is empty).
  engine::RoutineId DealyAction(double time, std::function<void()> action);
};

}  // namespace game
