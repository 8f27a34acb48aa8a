#pragma once
// The bot at the meat stalls: the stall form that opens under it gets `BtnAdd` up to what the
// kitchens' shelves lack of its meat, then `BtnBuy`; a form it did not want gets `BtnClose`.
#include <vector>

#include "autoplay/view.h"

namespace game {
class Scene;
}

namespace autoplay {

class Tapper;

// The stalls whose meat some unlocked shelf lacks, the shelf the carried meat goes to, and the
// meat in the chef's hands.
void ReadMeatStalls(View& v, game::Scene& scene);
// The pads of the stalls whose meat is still short after what the chef carries.
std::vector<engine::Vec3> MeatPads(const View& v);

class MeatBuyer {
 public:
  static constexpr double kTapInterval = 0.4;   // game seconds; the buttons drop faster clicks
  static constexpr double kGiveUpSeconds = 15;  // a form open this long is closed

  // One frame at game time `now`, with what the shelves lack as the view saw it.
  void Frame(double now, const View& view, Tapper& tapper);
  // The form is open: the stick stays untouched.
  bool Busy() const { return open_; }
  int Purchases() const { return purchases_; }
  int Declined() const { return declined_; }

 private:
  bool open_ = false;
  double openedAt_ = 0;
  double lastTap_ = -10;
  int purchases_ = 0;
  int declined_ = 0;
};

}  // namespace autoplay
