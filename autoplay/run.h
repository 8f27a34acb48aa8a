#pragma once
// A whole autoplay session: boots the game from a data folder, lets the bot play a number of game
// minutes at a game speed with a fixed real frame, and gathers the figures of every game minute.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/activity_watch.h"
#include "autoplay/error_count.h"
#include "autoplay/fishing_player.h"
#include "autoplay/income_tally.h"
#include "autoplay/map_traveller.h"
#include "autoplay/stage_dancer.h"
#include "autoplay/street_errands.h"
#include "autoplay/wardrobe_shopper.h"

namespace engine {
class Engine;
class HostBridge;
}  // namespace engine

namespace autoplay {

// One street's share of a run.
struct StreetFigures {
  int padsBought = 0;
  int staffHired = 0;
  int customersCheckedOut = 0;  // in this run
  IncomeTally::ByCostType income;  // what came in on this street, by cost type, in this run
  bool operator==(const StreetFigures&) const = default;
};

struct Figures {
  int minute = 0;            // whole game minutes played
  int sceneId = 0;           // the street played at the time
  double gameSeconds = 0;
  int cash = 0;
  int padsBought = 0;
  int staffHired = 0;
  int customersCheckedOut = 0;
  std::int64_t paidIntoPads = 0;  // prices of the bought pads plus what the others hold
  int tutorialStep = 0;
  int shelfItems = 0;  // raw goods on the kitchens' shelves
  int levels = 0;      // the scene's building levels plus the chef's and the staff kinds' levels
  std::int64_t registerCash = 0;  // bills waiting on the registers' counters
  int padsOnOffer = 0;            // pads the street shows now; none once every pad is bought
  int wineBrews = 0;              // wine boxes the bucket handed out in this run
  std::map<int, std::int64_t> incomeByCostType;  // income only (positive changes)
  std::map<int, StreetFigures> streets;          // by scene id, each street played in this run
};

struct RunOptions {
  double minutes = 10;
  double speed = 8;
  std::optional<uint32_t> seed;
  std::string dataDir;      // "" = the usual data folder
  std::string contentRoot;  // "" = the default content folder
  int language = 8;         // the configured language at start (see game::ApplicationOptions)
  std::function<std::unique_ptr<engine::HostBridge>(engine::Engine&)> makeHost;
  // Called once per game minute; and before every frame with its number (from 0) and the figures
  // as the frames before it left them.
  std::function<void(const Figures&)> onMinute;
  std::function<void(std::int64_t frame, const Figures& before)> onFrame;
  // Plays the session's frames itself (a window drawing each one) instead of a plain loop, calling
  // `turn` before every frame; `turn` answers false once the session is over.
  std::function<void(engine::Engine& engine, const std::function<bool()>& turn)> playFrames;
};

struct RunReport {
  bool ok = false;
  std::string error;
  std::vector<Figures> minutes;
  // As the street stood when it had loaded, before the bot's first move: what a restart restored.
  Figures start;
  Figures final;
  // The tutorial's end events in the order they arrived, Unlock (100) among them while the
  // tutorial ran.
  struct TutorialEvent {
    int id = 0;
    int step = 0;  // the stored step as the frame before the event left it
  };
  std::vector<TutorialEvent> tutorialEvents;
  std::int64_t frames = 0;
  double slowestFrameMs = 0;         // wall time of the slowest single frame
  std::int64_t slowestFrame = -1;    // its number
  int framesWithStick = 0;   // frames in which the bot could see the street and reach the stick
  int taps = 0;              // buttons the bot tapped
  float metresWalked = 0;    // how far the chef went
  FishingTally fishing;       // the fishing games the bot played
  int meatPurchases = 0;      // purchases at the meat stalls
  int meatDeclined = 0;       // stall forms closed unbought
  ActivityCounts activities;  // the side activities that pay under no cost type of their own
  int wineBrews = 0;          // wine boxes the bucket handed out
  int wineDelivered = 0;      // of them put on the cutting kitchen
  StageTally stage;           // the stage's timing games: shows, presses and their verdicts
  WardrobeTally wardrobe;     // wardrobe visits, gift skins, skins bought and put on
  MapTally map;               // map openings, trips between the streets, offline earnings collected
  ErrandTally errands;        // the wonder's pad and panel, the comment box, the menu board
  int errorsLogged = 0;
  std::vector<std::string> firstErrors;
  std::vector<ErrorCount::Kind> errorKinds;  // the first three distinct messages
};

RunReport RunAutoplay(const RunOptions& options);

std::string CostTypeName(int costType);
std::string ProgressLine(const Figures& f);
std::string Summary(const Figures& f);
// One line per side screen the bot works: the stage's timing game, wardrobe, map, wonders,
// comment box and menu board.
std::string PanelSummary(const RunReport& r);
// The income cost types a summary and the CSV name one by one; a side activity is the income of its
// own cost type (the guest checkouts are CT_CASHIER).
extern const int kIncomeCostTypes[11];
std::string CsvHeader();
std::string CsvRow(const Figures& f);

}  // namespace autoplay
