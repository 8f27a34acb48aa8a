#pragma once
// The bot's one finger on the screen: a tap is a press at a point, held through one frame's event
// pass, lifted there, on a finger of its own (the stick keeps its own); then the screen is left
// alone a moment so the form can react before anything is tapped again. Widgets of an open form
// are tapped by their path (the lookup is ui_taps'); such taps inside a form settle only briefly,
// so a game's button can be tapped a few times a second.
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace autoplay {

class Tapper {
 public:
  // The first finger: what the game reads as the primary touch (a game that counts taps of the
  // mouse button 0), clear of the stick's injected finger.
  static constexpr int kFinger = 0;
  static constexpr int kSettleFrames = 20;
  static constexpr int kWidgetSettleFrames = 0;

  explicit Tapper(engine::Input& input) : input_(input) {}
  // Presses at `screen` (pixels, origin bottom left); refused (false) while a tap is under way
  // or the screen is settling after one.
  bool Tap(engine::Vec2 screen, int settleFrames = kSettleFrames);
  // Taps the widget at `path` of the open form `formName`, or the widget `widget`; refused when
  // the tapper is busy, or the widget is not shown or lies under something else.
  bool TapWidget(const std::string& formName, const std::string& path, int settleFrames = kWidgetSettleFrames);
  bool TapObject(engine::GameObject& widget, int settleFrames = kWidgetSettleFrames);
  // Once a frame, before it runs: lifts a press made in an earlier frame, then counts the
  // settling frames down.
  void Frame();
  // Pressed and not yet lifted: nothing else may touch the screen.
  bool Busy() const { return pressed_; }
  bool Settling() const { return settle_ > 0; }
  bool Ready() const { return !pressed_ && settle_ == 0; }
  int Taps() const { return taps_; }

 private:
  engine::Input& input_;
  bool pressed_ = false;
  int heldFrames_ = 0;
  int settle_ = 0;
  int settleAfter_ = kSettleFrames;
  int taps_ = 0;
  engine::Vec2 at_;
};

}  // namespace autoplay
