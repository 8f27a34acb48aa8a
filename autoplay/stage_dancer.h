#pragma once
// The bot on the stage: when the show opens its timing game it presses Start, then watches the
// cursor sweep the bar and presses the dance button when the cursor, as drawn and one step on (the
// game reads the press in the next frame), stands inside the perfect window; inside the good one
// when a later press would jump the perfect window. It dances until the show closes the game, or
// closes it itself after a while.
#include <optional>

#include "engine/ui/rect_transform.h"

namespace autoplay {

class Tapper;

struct StageTally {
  int shows = 0;     // timing games the bot played
  int presses = 0;   // dance presses
  int perfects = 0;  // presses the game judged perfect, as its verdict art shows
  int goods = 0;
  int faults = 0;
};

// When to press, from what the screen shows: the cursor's centre now and its last step (pixels,
// along the bar), the perfect and the good windows.
enum class Press { Wait, Perfect, Good };
Press ChoosePress(float cursor, float step, const engine::Rect& perfect, const engine::Rect& good);

class StageDancer {
 public:
  static constexpr double kDanceSeconds = 90;  // game seconds; the game is closed after this long
  // The inner share of a window the bot trusts: the drawn window is a little wider than the judged.
  static constexpr float kTrusted = 0.8f;

  void Frame(double now, Tapper& tapper);
  // The timing game is open: the stick stays untouched.
  bool Busy() const { return open_; }
  const StageTally& Tally() const { return tally_; }

 private:
  void Dance(Tapper& tapper);
  void ReadVerdict();

  bool open_ = false;
  double openedAt_ = 0;
  double closeTappedAt_ = -10;
  std::optional<float> lastCursor_;
  bool awaitingVerdict_ = false;
  StageTally tally_;
};

}  // namespace autoplay
