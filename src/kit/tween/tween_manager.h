#pragma once
// Runs the tweens of one engine in its late hook (after LateUpdate).
#include <memory>
#include <vector>

#include "kit/tween/tween_core.h"

namespace engine { class Engine; }

namespace kit {

class Tweens {
 public:
  explicit Tweens(engine::Engine& engine);
  // The tweens of `engine`, installed on first use; Current() uses the current engine.
  static Tweens& Of(engine::Engine& engine);
  static Tweens& Current();
  static void Install(engine::Engine& engine) { Of(engine); }

  void Add(std::shared_ptr<TweenCore> tween);
  // Top-level tweens still running (sequences count once).
  int playingCount() const;

  void OnFrameHook(double scaledDt, double realDt);

 private:
  std::vector<std::shared_ptr<TweenCore>> running_, added_;
};

// Registers a new top-level tween with the current engine's manager.
template <class T>
std::shared_ptr<T> Launch(std::shared_ptr<T> core) {
  Tweens::Current().Add(core);
  return core;
}

}  // namespace kit
