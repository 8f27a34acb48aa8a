#pragma once
// The bot's fishing game: standing at the pier with the fishing button on show, it opens the
// game, presses Start, taps a few times a second until the catch card or the lost sign shows,
// then closes the game. While the game is open the chef stands still.
namespace autoplay {

class Tapper;

struct FishingTally {
  int tries = 0;
  int wins = 0;
  int losses = 0;
};

class FishingPlayer {
 public:
  static constexpr double kTapInterval = 0.25;   // game seconds between taps
  static constexpr double kTryInterval = 60;     // game seconds between two tries
  static constexpr double kGiveUpSeconds = 60;   // a game open this long is closed

  // One frame at game time `now`; `atPier`: the chef stands at the pier's fishing spot.
  void Frame(double now, bool atPier, Tapper& tapper);
  // The fishing game is open: the stick stays untouched.
  bool Busy() const { return open_; }
  const FishingTally& Tally() const { return tally_; }

 private:
  void Play(double now, Tapper& tapper);

  bool open_ = false;
  bool started_ = false;
  bool ended_ = false;
  double openedAt_ = 0;
  double lastTap_ = -1;
  double closeTapped_ = -10;
  double nextTry_ = 0;
  FishingTally tally_;
};

}  // namespace autoplay
