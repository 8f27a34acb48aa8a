#pragma once
// Taps an on-screen widget as a finger would: pressed at its centre, held through one frame's
// event pass, lifted there, on a finger of its own (the stick keeps its own); then the screen is
// left alone a moment so the form can react before anything is tapped again.
#include "engine/math.h"

namespace engine {
class Input;
}

namespace autoplay {

class Tapper {
 public:
  static constexpr int kFinger = 5;  // clear of the stick's injected finger
  static constexpr int kSettleFrames = 20;

  explicit Tapper(engine::Input& input) : input_(input) {}
  // Presses at `screen` (pixels, origin bottom left); refused (false) while a tap is under way
  // or the screen is settling after one.
  bool Tap(engine::Vec2 screen);
  // Once a frame: lifts a press made in an earlier frame, then counts the settling frames down.
  void Frame();
  // Pressed and not yet lifted: nothing else may touch the screen.
  bool Busy() const { return pressed_; }
  bool Settling() const { return settle_ > 0; }
  int Taps() const { return taps_; }

 private:
  engine::Input& input_;
  bool pressed_ = false;
  int heldFrames_ = 0;
  int settle_ = 0;
  int taps_ = 0;
  engine::Vec2 at_;
};

}  // namespace autoplay
