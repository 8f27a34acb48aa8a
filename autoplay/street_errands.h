#pragma once
// The bot's errands about the street: paying into the wonder's pad (the whole rest once the cash
// covers it, or an instalment once the street has no pad left to buy; ranked with the pads, as is
// the first look at its panel once bought), and, when nothing more urgent waits, stepping on the
// pads that open the comment box and the wonders panel now and then (the panel is read, paged once
// and closed) and walking up to the menu board to read which dishes it lists.
#include <optional>
#include <vector>

#include "autoplay/view.h"

namespace game {
class Scene;
}

namespace autoplay {

class Tapper;

// The wonder's pay pad, the panel pads and the menu board as the street shows them.
void ReadErrands(View& v, game::Scene& scene);

// Whether a walk onto the wonder's pad pays in now: the whole rest in hand, or, once the street has
// no pad left on offer, an instalment of it (the pad takes whatever the chef holds).
bool WonderVisitWorthIt(int cash, int due, bool streetBoughtOut);

struct ErrandTally {
  int wonderVisits = 0;   // walks onto the wonder's pay pad with cash to pay in
  int wonderPaid = 0;     // cash the chef's hands lost standing on it
  int wondersBought = 0;  // wonder pads seen paid off (the pad gives way to the monument)
  int wonderPanels = 0;   // wonders panels read and closed
  int commentBoxes = 0;   // comment boxes read and closed
  int boardReads = 0;     // walks up to the menu board
  int boardDishes = 0;    // dishes the board listed at the last read
};

class StreetErrands {
 public:
  static constexpr double kPanelInterval = 15 * 60;  // game seconds between two looks at a panel pad
  static constexpr double kBoardInterval = 20 * 60;  // and at the menu board
  static constexpr float kReadDistance = 4.0f;       // close enough to read the board
  static constexpr double kReadSeconds = 2;          // the panels are read this long before closing
  static constexpr int kWonderInstalment = 2000;     // the least worth a walk to the wonder's pad
  // No pad on show this long: the street is bought out (a bought pad's successors show a moment later).
  static constexpr double kBoughtOutSeconds = 30;

  // The pads and spots worth a walk now, nearest first not required: the planner picks.
  std::vector<engine::Vec3> Due(const View& view, double now) const;
  // The wonder's pad while a walk onto it pays in, or, the wonder just bought, the pad of its
  // panel (a look at what the cash bought); also among `Due`. The planner ranks it with the pads
  // to buy.
  std::optional<engine::Vec3> WonderErrand(const View& view, double now) const;
  // Once a frame with the street in view: the open panels, the board read, the wonder watched.
  void Frame(const View& view, double now, Tapper& tapper);
  // A panel is open: the stick stays untouched.
  bool Busy() const { return panelOpen_; }
  const ErrandTally& Tally() const { return tally_; }

 private:
  // One errand spot: when it is next due, and since when the chef has stood at it.
  struct Errand {
    double next = 0;
    double nearSince = -1;
    // Stood at it this long without effect (a pad that opens nothing): it waits its interval.
    bool Stale(bool near, double now, double interval);
  };
  static constexpr double kStaleSeconds = 8;
  static constexpr double kWonderRetry = 120;

  bool PayInDue(const View& view, double now) const;
  bool ReadPanel(const char* form, const char* page, double now, Tapper& tapper);

  ErrandTally tally_;
  bool panelOpen_ = false;
  double panelOpenedAt_ = 0;
  double closeTappedAt_ = -10;
  bool paged_ = false;
  Errand comment_{5 * 60}, wonderPanel_{0}, board_{10 * 60}, wonder_{0};
  bool onWonderPad_ = false;
  bool wonderShown_ = false;  // its pay pad was on show on `wonderStreet_`
  bool wonderJustBought_ = false;  // and its panel not read since
  int wonderStreet_ = 0;
  int cashOnPad_ = 0;
  double padsSeenAt_ = 0;  // the last time an unlock pad was on show
};

}  // namespace autoplay
