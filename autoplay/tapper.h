#pragma once
// Taps a widget as a finger does: a press at its centre in one frame and the release there in the
// next, through the engine's input; then leaves the screen alone a moment so the form can react
// before anything is tapped again.
#include <optional>

#include "engine/math.h"

namespace engine {
class Input;
}

namespace autoplay {

class Tapper {
 public:
  static constexpr int kSettleFrames = 20;

  // One frame with `target` the point to tap now, if any; true while a tap is under way, when
  // nothing else may touch the screen.
  bool Frame(std::optional<engine::Vec2> target, engine::Input& input);
  // Pressed and not yet released.
  bool Busy() const { return pressedAt_.has_value(); }
  int Taps() const { return taps_; }

 private:
  std::optional<engine::Vec2> pressedAt_;
  int settle_ = 0;
  int taps_ = 0;
};

}  // namespace autoplay
