#pragma once
// The bot at the wardrobe: now and then (at once when the wardrobe button shows its "new" mark)
// it opens the wardrobe from the main screen's button, takes the gift skin when one is offered,
// else buys the first skin on show whose price (as its card writes it) is at most half its cash,
// else puts on another skin it owns; then closes the wardrobe, which dresses the chef.
#include <optional>
#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace autoplay {

class Tapper;

struct WardrobeTally {
  int opens = 0;
  int gifts = 0;  // gift skins taken
  int buys = 0;   // skins bought for cash
  int wears = 0;  // owned skins put on
};

// A price as the game writes it: "950", "12.5K".
std::optional<long long> ReadShownAmount(const std::string& text);

class WardrobeShopper {
 public:
  static constexpr double kVisitInterval = 12 * 60;  // game seconds between two looks
  static constexpr double kGiveUpSeconds = 20;       // a wardrobe open this long is closed
  static constexpr double kConfirmSeconds = 2;       // a tapped card shows its new state by then
  static constexpr double kRetrySeconds = 5;         // between two taps of the button for a gift

  // Once a frame with the street in view; `cash` as the screen shows it; `mayOpen`: the chef is
  // free to open the wardrobe.
  void Frame(double now, int cash, Tapper& tapper, bool mayOpen);
  bool Busy() const { return open_; }
  const WardrobeTally& Tally() const { return tally_; }

 private:
  enum class Pending { None, Buy, Wear };
  void Shop(double now, int cash, Tapper& tapper);
  bool Confirm(double now);

  bool open_ = false;
  double openedAt_ = 0;
  double nextVisit_ = 3 * 60;
  double closeTappedAt_ = -10;
  bool done_ = false;  // this visit's pick is made
  Pending pending_ = Pending::None;
  engine::Handle<engine::GameObject> card_;
  double tappedAt_ = 0;
  WardrobeTally tally_;
};

}  // namespace autoplay
