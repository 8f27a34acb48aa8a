#pragma once
// The bot's trips between the streets by the map: after a long stay on a later street it opens the
// map from the main screen's button and goes back to the first street; after a short visit there
// it goes back again. Every time the map is open it first collects the offline earnings a street's
// row offers.
namespace autoplay {

class Tapper;

struct MapTally {
  int opens = 0;
  int trips = 0;     // street changes the bot asked for on the map and saw happen
  int collects = 0;  // offline earnings collected on the map
};

class MapTraveller {
 public:
  static constexpr double kStayOnLater = 30 * 60;     // game seconds on a later street before a trip back
  static constexpr double kVisitFirst = 3 * 60;       // game seconds on the first street before returning
  static constexpr double kTripInterval = 60 * 60;    // game seconds between two trips back
  static constexpr double kGiveUpSeconds = 15;        // a map open this long is closed
  static constexpr double kRetrySeconds = 5;          // between two taps of the map button

  // Once a frame with the street in view; `sceneId`: the street shown; `mayOpen`: the chef is
  // free to open the map.
  void Frame(double now, int sceneId, Tapper& tapper, bool mayOpen);
  bool Busy() const { return open_; }
  const MapTally& Tally() const { return tally_; }

 private:
  // On the map: collect, then go.
  void OnMap(double now, Tapper& tapper);

  bool open_ = false;
  double openedAt_ = 0;
  double closeTappedAt_ = -10;
  double buttonTappedAt_ = -10;
  int sceneId_ = 0;
  double arrivedAt_ = 0;
  double lastTripBack_ = -1e9;
  bool wantTrip_ = false;  // this opening is for a trip
  bool wentFrom_ = false;  // the go button was tapped; the street change is awaited
  int leftScene_ = 0;
  MapTally tally_;
};

}  // namespace autoplay
