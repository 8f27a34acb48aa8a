#pragma once
// The bot at the wine bucket. It reads the bucket's marker as a player sees it (a row per good
// with its icon and count, the time left, the wine-ready sign), sends the chef to the farm that
// grows a missing good and back to the bucket with it, leaves the brew alone until the wine is
// ready (its pad then hands the box out free; the carried box goes to the cutting kitchen as the
// big fish does), and works the cutting kitchen while its guests wait for a serving. The run
// counts the brews and the boxes put on the kitchen.
#include <optional>
#include <string>

#include "autoplay/view.h"

namespace game {
class Scene;
}

namespace autoplay {

// Fills `v.wine`, the wine's places in `v.spots` and the cutting kitchen's work; takes the farms'
// goods out of `v.carried` and, while the brew runs, the bucket's video pad out of `v.tradePads`.
void ReadWine(View& v, game::Scene& scene);

// The places the wine view gives: the bucket while the chef holds goods a row asks for; the bin
// while it holds goods none asks for; else the farm of the first row still short after what the
// chef holds, of a good in hand if there is one.
void AddWineSpots(View& v);
// What a marker row "3/5" still asks for (2); none for a text that is not such a count.
std::optional<int> MissingOfRow(const std::string& text);
// Of the farm goods in hand (`inHand`, an item id each), those beyond what the marker's rows lack;
// all of them while it shows no rows (brewing, the wine ready, the wait after a box).
int StrayGoods(const std::vector<WineView::Need>& needs, bool rowsShown, const std::vector<int>& inHand);
// Where the chef stands to take from a farm at `farm`: beside it, on the side nearest the bucket
// that is clear of the bucket's and the other farms' zones.
engine::Vec3 FarmStand(engine::Vec3 farm, engine::Vec3 bucket, const std::vector<engine::Vec3>& farms);

inline bool IsWinePlace(Place p) { return p == Place::WineFarm || p == Place::WineBucket || p == Place::CutWok; }
// Whether the wine job at `place`, stood at `stood` game seconds, is over though its spot is still
// on show (the farm grows no more while the chef waits; the goods would not go in).
bool WineJobDone(Place place, double stood, double dwell);

// The bucket's cycles as the run saw them, frame by frame.
class WineTally {
 public:
  void AfterFrame();
  int Brews() const { return brews_; }          // boxes the bucket handed out
  int Delivered() const { return delivered_; }  // boxes put on the cutting kitchen

 private:
  int state_ = 0;
  int brews_ = 0;
  int delivered_ = 0;
};

}  // namespace autoplay
