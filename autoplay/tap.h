#pragma once
// Taps an on-screen button as a finger would: pressed at the button's centre in one frame and
// lifted there in the next, through the engine's input, on a finger of its own.
#include "engine/math.h"

namespace engine {
class Input;
}

namespace autoplay {

class Tapper {
 public:
  static constexpr int kFinger = 5;  // clear of the stick's injected finger

  explicit Tapper(engine::Input& input) : input_(input) {}
  // Presses at `screen` (pixels, origin bottom left) unless a tap is under way.
  void Tap(engine::Vec2 screen);
  // Once a frame: lifts the finger of a tap pressed in an earlier frame.
  void Frame();
  bool Busy() const { return pressed_; }

 private:
  engine::Input& input_;
  bool pressed_ = false;
  bool lift_ = false;
  engine::Vec2 at_;
};

}  // namespace autoplay
