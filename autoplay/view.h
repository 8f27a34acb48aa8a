#pragma once
// What the bot knows of the street: only what a player sees on screen or could work out from it.
#include <optional>
#include <vector>

#include "engine/math.h"

namespace autoplay {

// The places a player walks to. Each is a spot to stand on, in world units.
enum class Place {
  PierWork,        // cast the rod
  PierBasket,      // take the catch
  KitchenShelf,    // put raw goods
  KitchenWok,      // cook
  DirtySeat,       // clean
  RegisterWork,    // check customers out
  RegisterPickup,  // take the bills
  CutKitchen,      // put the big fish or the wine box
  MeatShelf,       // put the beef or chicken bought at a stall
  StagePile,       // take the cash the stage's viewers threw
  WineFarm,        // take grapes or barley the wine bucket asks for
  WineBucket,      // drop them into the bucket
  CutWok,          // serve the wine or the big fish at the cutting kitchen
  TrashBin,        // throw away farm goods the bucket does not ask for
};

struct Spot {
  Place place;
  engine::Vec3 at;
};

struct Pad {
  int id = 0;
  engine::Vec3 at;
  int price = 0;            // what is still due
  bool opensScene = false;  // the gate's pad: paid once the street has nothing else to buy
};

// A grasshopper defence pad as it shows: its video icon, and the refusal look after a failed video.
struct DefensePad {
  engine::Vec3 at;
  bool video = false;
  bool refused = false;  // the video failed, or no answer came: the pad ignores the chef
  const void* identity = nullptr;  // a pad shown anew is another one
};

// The grasshopper wave as the street shows it: the warning banner, the pads, the insects.
struct WaveView {
  bool warning = false;      // the banner counts down
  bool wave = false;         // grasshoppers are about
  bool insecticide = false;  // the spray is in hand
  std::optional<DefensePad> sonicPad, insecticidePad;
  std::vector<engine::Vec3> landed, flying;
  std::optional<engine::Vec3> field;
};

// A stall whose meat an unlocked kitchen shelf lacks.
struct MeatWant {
  int item = 0;
  engine::Vec3 pad;    // the stall's pay pad
  int lack = 0;        // pieces the shelf lacks
  engine::Vec3 shelf;  // where its kitchen takes raw goods
  int carried = 0;     // pieces of it in the chef's hands
};

// The wine bucket as a player sees it: its marker's rows while it asks for goods, then the time
// left or the wine-ready sign; the farms that grow what it asks for.
struct WineView {
  struct Need {
    int item = 0;
    int missing = 0;  // the row's count short of what it asks
    int carried = 0;  // of it in the chef's hands
    std::optional<engine::Vec3> farm;  // where to stand to take it, while the farm shows some
  };
  engine::Vec3 bucket;
  std::vector<Need> needs;  // the rows still short
  bool brewing = false;
  bool ready = false;
  int goodsCarried = 0;  // the farms' goods in the chef's hands (not in `View::carried`)
  // Of them, what the marker does not ask for (picked up walking past a farm, or more than a row
  // lacks): they fill the hands until thrown away.
  int stray = 0;
  std::optional<engine::Vec3> bin;  // where to stand to throw goods away, once the street has a bin
};

// The errands about the street (see street_errands.h): the wonder's pay pad while on offer, the pads
// that open the comment box and the wonders panel, and the menu board with the dishes it lists.
struct ErrandsView {
  std::optional<engine::Vec3> wonderPad;
  int wonderDue = 0;
  std::optional<engine::Vec3> commentPad, wonderPanelPad;
  std::optional<engine::Vec3> board;
  int boardDishes = 0;
};

struct View {
  engine::Vec3 player;
  int cash = 0;
  int tutorialStep = 10;                    // 10 or more: the tutorial is over
  std::optional<engine::Vec3> marker;       // the tutorial's marker, while one is shown
  int carried = 0;                          // items in the chef's hands, but the wine's goods
  int pierCatch = 0;                        // fish waiting in the pier's basket
  bool pierStaffed = false;                 // a hired fisher casts the rod
  int registerBills = 0;                    // cash shown on the register's counter
  bool customerAtRegister = false;          // someone waits to pay
  bool registerStaffed = false;             // a hired cashier stands there
  int stagePile = 0;                        // cash lying on the stage's pile
  bool kitchenOrders = false;               // a customer waits for a dish
  bool kitchenStaffed = false;              // a hired cook stands at the wok
  bool kitchenLacks = false;                // the shelf has room for raw goods
  bool kitchenStocked = false;              // raw goods on the shelf, or a dish on the wok
  bool dirtySeat = false;                   // a table needs cleaning
  std::vector<Spot> spots;                  // of unlocked buildings only
  std::vector<Pad> pads;                    // the pads on show
  WaveView grasshoppers;
  // The thief running off with the bills while the chef holds the net.
  std::optional<engine::Vec3> fleeingThief;
  bool chefHeld = false;                    // a camera tour, the cut scene or a catch holds the chef
  std::vector<engine::Vec3> groundBills;    // bills lying on the street
  // Screen centres (pixels) of the buttons worth a tap: tax bubbles, detective, hire, collect.
  std::vector<engine::Vec2> buttons;
  bool carriesBigGoods = false;             // the big fish or the wine box in the chef's hands
  std::vector<engine::Vec3> tradePads;      // pads that hand the chef something (the fish car's)
  std::vector<engine::Vec3> playPads;       // special-play pads usable now (stage, sunbathing, fireworks)
  std::optional<engine::Vec3> gate;         // an open gate to the next street
  std::vector<MeatWant> meatWants;
  std::optional<WineView> wine;             // while wine making is open
  int sceneId = 0;                          // the street, as its look tells it
  bool chefAtWork = false;                  // the chef works a station: the main screen's buttons refuse
  ErrandsView errands;
  std::vector<engine::Vec3> errandPads;     // errands worth a walk now, chosen by StreetErrands
  std::optional<engine::Vec3> wonderErrand; // of them, the wonder's pad to pay in or its panel, just bought

  const Spot* Find(Place place) const {
    for (const Spot& s : spots)
      if (s.place == place) return &s;
    return nullptr;
  }
};

}  // namespace autoplay
