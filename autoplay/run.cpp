/*
 * Boots the game, lets the bot play it for a set stretch of game time and turns what happened into
 * figures, text summaries and CSV rows. A turn before each application frame first books the
 * previous frame, then checks whether the session is over, measures, and hands the input to one
 * helper. Watch counts checkouts between measures, and the streets map passed to each Measure call
 * carries a street's figures past the moment the player leaves it. The report takes its figures
 * from the live game before the application quits.
 */
#include "autoplay/run.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "autoplay/activity_watch.h"
#include "autoplay/bot.h"
#include "autoplay/fishing_player.h"
#include "autoplay/frame_timer.h"
#include "autoplay/meat_buyer.h"
#include "autoplay/wine_brewer.h"
#include "autoplay/stage_dancer.h"
#include "autoplay/street_panels.h"
#include "engine/input/input.h"
#include "autoplay/error_count.h"
#include "autoplay/income_tally.h"
#include "autoplay/live_view.h"
#include "autoplay/speed_keeper.h"
#include "autoplay/tapper.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/host_bridge.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/food_container.h"
#include "game/buildings/kitchen.h"
#include "game/data/stage_rows.h"
#include "game/app/application.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/startup_failure.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/world/scene.h"
#include "kit/joystick/joystick.h"

namespace autoplay {

namespace {

using game::CustomEventType;

// Both loops in Watch walk this list, so an event added here is subscribed and unsubscribed alike.
constexpr CustomEventType kWatched[] = {
    CustomEventType::Unlock,         CustomEventType::GuideFishing, CustomEventType::GuideTakeFishing,
    CustomEventType::GuidePutFishing, CustomEventType::GuideCook,   CustomEventType::GuideEatEnd,
    CustomEventType::GuideClean,     CustomEventType::GuideCashing, CustomEventType::GuideTakeMoney,
};

// The tutorial's end events as they arrive, and every checkout the registers finish.
class Watch {
 public:
  explicit Watch(RunReport& report) : report_(report) {
    for (CustomEventType t : kWatched)
      game::EventExtension::Subscribe(game::GameEntry::Event(), t, this, &Watch::OnEvent);
  }
  ~Watch() {
    for (CustomEventType t : kWatched)
      game::EventExtension::Unsubscribe(game::GameEntry::Event(), t, this, &Watch::OnEvent);
  }
  // The subscription holds this object's address; a copy would never be subscribed, yet its
  // destructor would unsubscribe.
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  void OnEvent(const void*, const game::GameEventBase& e) {
    int id = static_cast<int>(e.EventType());
    // Unlocks go on after the tutorial and say nothing of it then. step_ was read after the
    // previous frame, so an event is filed under the step it arrived in, even if handling it moves
    // the step on.
    if (id == static_cast<int>(CustomEventType::Unlock) && step_ >= game::kFinishedGuideStape) return;
    report_.tutorialEvents.push_back({id, step_});
  }

  // Once per frame, after the frame ran.
  void AfterFrame(game::Scene* scene) {
    // Read before the null check, so the step stays current while no street is loaded.
    step_ = game::Global::Instance().GuideStape();
    if (!scene) return;
    if (scene->SceneId != sceneId_) checkout_.clear();  // another street's registers
    sceneId_ = scene->SceneId;
    std::map<const void*, bool> now;
    for (const auto& [id, building] : scene->GetAllBuilding()) {
      engine::GameObject* go = scene->GetBuildingObject(id);
      auto* reg = go ? go->GetComponent<game::CashRigster>() : nullptr;
      if (!reg) continue;
      bool busy = reg->InCheckout();
      auto it = checkout_.find(reg);
      // Counts the change from busy to idle: busy, busy, idle over three frames is one checkout. A
      // register seen for the first time has no earlier state and counts nothing.
      if (it != checkout_.end() && it->second && !busy) {
        ++checkedOut_;
        ++checkedOutIn_[sceneId_];
      }
      now[reg] = busy;
    }
    // The fresh map forgets registers that did not show this frame, so a stale state cannot count
    // as a checkout later.
    checkout_ = std::move(now);
  }
  int CheckedOut() const { return checkedOut_; }
  int CheckedOutIn(int sceneId) const {
    auto it = checkedOutIn_.find(sceneId);
    return it == checkedOutIn_.end() ? 0 : it->second;
  }

 private:
  RunReport& report_;
  int step_ = game::Global::Instance().GuideStape();
  std::map<const void*, bool> checkout_;
  int checkedOut_ = 0;
  int sceneId_ = 0;
  std::map<int, int> checkedOutIn_;
};

// `streets`: what earlier measures saw of each street, kept when the player has moved on.
void Measure(Figures& f, const game::Game& game, const IncomeTally& tally, const Watch& watch,
             std::map<int, StreetFigures>& streets) {
  f.gameSeconds = game.GameTime;
  f.cash = game::Global::Instance().Cash();
  f.tutorialStep = game::Global::Instance().GuideStape();
  f.customersCheckedOut = watch.CheckedOut();
  f.incomeByCostType = tally.Income();
  // These figures are summed up below, so they start from zero even when the caller measures into
  // the same Figures again.
  f.padsBought = 0;
  f.staffHired = 0;
  f.paidIntoPads = 0;
  f.shelfItems = 0;
  f.levels = 0;
  f.registerCash = 0;
  f.padsOnOffer = 0;
  // A negative level counts as zero here and for the buildings, so it cannot lower the sum: -1 and
  // 2 give 2.
  for (int staffType : {1, 3, 4, 5, 7, 8}) f.levels += std::max(0, game::NpcModule::Instance().GetNpcLv(staffType));
  // A scene host of another kind casts to null, and the building figures then stay at zero.
  if (auto* scene = dynamic_cast<game::Scene*>(game.GetScene())) {
    for (const auto& [id, building] : scene->GetAllBuilding()) {
      f.levels += std::max(0, game::BuildingModule::Instance().GetBuildingLv(id));
      engine::GameObject* go = scene->GetBuildingObject(id);
      if (auto* reg = go ? go->GetComponent<game::CashRigster>() : nullptr) f.registerCash += reg->TotalNum();
      auto* kitchen = go ? go->GetComponent<game::Kitchen>() : nullptr;
      if (!kitchen) continue;
      for (const auto& shelf : kitchen->Containers()) f.shelfItems += static_cast<int>(shelf->Items().size());
    }
  }
  // Refreshes the streets already known; a street enters the map by its first income or by the pad
  // figures at the end.
  for (auto& [sceneId, street] : streets) street.customersCheckedOut = watch.CheckedOutIn(sceneId);
  for (const auto& [sceneId, income] : tally.IncomeByStreet())
    if (sceneId != 0) streets[sceneId].income = income;
  // Copied here because the next line may return early; once the current street's pads are known
  // the copy is made again.
  f.streets = streets;
  if (!game.CurrentLockingData) return;
  const game::LockingData& pads = *game.CurrentLockingData;
  if (const game::SceneHost* scene = game.GetScene()) f.sceneId = scene->SceneId;
  const auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* rows = tables ? tables->GetDataTable<game::TBUnlockBase>() : nullptr;
  // A bought pad counts with its full cost, a pad on offer with what was paid so far: pads bought
  // at 100 and 250 plus 40 paid into a third make 390. A bought id without a table row still
  // counts as a pad, but adds no cost and no staff.
  for (int id : pads.UnlockedList) {
    ++f.padsBought;
    const game::TBUnlockBase* row = rows ? rows->GetRow(id) : nullptr;
    if (!row) continue;
    if (row->UnlockType == 2) ++f.staffHired;
    f.paidIntoPads += row->Cost;
  }
  for (const auto& [id, paid] : pads.CurrentLockList) f.paidIntoPads += paid;
  f.padsOnOffer = static_cast<int>(pads.CurrentLockList.size());
  // Just the current street's pad figures are written, so a street left behind keeps the last ones
  // measured there.
  StreetFigures& street = streets[f.sceneId];
  street.padsBought = f.padsBought;
  street.staffHired = f.staffHired;
  street.customersCheckedOut = watch.CheckedOutIn(f.sceneId);
  f.streets = streets;
}

}  // namespace

RunReport RunAutoplay(const RunOptions& options) {
  RunReport report;
  // Made before the application, so it is already there while Boot runs. Each return below goes
  // through finish, which gives a failed start its error figures too.
  ErrorCount errors;
  auto finish = [&]() -> RunReport {
    report.errorsLogged = errors.Count();
    report.firstErrors = errors.First();
    report.errorKinds = errors.Kinds();
    return report;
  };
  game::ApplicationOptions app;
  app.contentRoot = options.contentRoot;
  app.language = options.language;
  app.dataDir = options.dataDir;
  // The frame cap below reckons with the same sixty frames a second; change both together. At time
  // scale s a frame moves the game clock by s / 60 seconds.
  app.frameSeconds = 1.0 / 60.0;
  if (options.seed) app.seed = *options.seed;
  app.makeHost = options.makeHost;

  game::Application application(app);
  if (!application.Boot()) {
    report.error = "start-up failed: " + application.Error();
    LOG_ERROR("autoplay: {}", report.error);
    return finish();
  }
  // Frames run faster than the wall clock here; a start-up that fetches resource updates waits on
  // the network (its own budget is wall-clock time), so allow many cheap frames.
  constexpr int kStartFrames = 600000;
  if (!application.RunUntilGameStarts(kStartFrames)) {
    // A recorded start-up failure brings its own message; without one the frames simply ran out.
    report.error = "start-up did not reach the game: " +
                   (game::StartupFailure::HasFailed() ? game::StartupFailure::Message() : std::string("timed out"));
    LOG_ERROR("autoplay: {}", report.error);
    return finish();
  }
  game::Game* game = application.CurrentGame();
  // Zero would stop the game clock and divide by zero in the frame cap, so anything not above zero
  // runs at normal speed.
  const double speed = options.speed > 0 ? options.speed : 1;
  application.Engine().SetTimeScale(speed);

  IncomeTally tally;
  // The constructor subscribes to the game's events and reads the guide step, so it has to come
  // after the start-up.
  Watch watch(report);
  Bot bot;
  Tapper tapper(engine::Input::Of(application.Engine()));
  FishingPlayer fishing;
  MeatBuyer meat;
  ActivityWatch activities;
  WineTally wine;
  StageDancer stage;
  StreetPanels panels;
  std::map<int, StreetFigures> streets;
  FrameTimer frameTimer;
  // Entering a street sets the game speed back to normal; the run keeps its own.
  int enteredScene = 0;
  bool sceneLoaded = false;
  engine::Vec3 lastPosition;
  // For 10 minutes at speed 4, 600 game seconds need 600 / 4 * 60 = 9000 frames, and the cap comes
  // to 9000 * 2 + 1200 = 19200. The fixed 1200 gives very short runs some room as well.
  const double endSeconds = options.minutes * 60.0;
  // A paused game stops its clock; the run still ends, after twice the frames it should need.
  const std::int64_t frameCap =
      static_cast<std::int64_t>(std::ceil(endSeconds / speed * 60.0)) * 2 + 1200;
  int nextMinute = 1;
  bool played = false;  // a frame has run since the last turn
  // What follows a frame: the watch's look at it and the figures of every minute it completed.
  auto afterFrame = [&] {
    // Cleared so that the same frame is not booked twice, by the next turn or by the check after
    // playFrames.
    played = false;
    KeepRunSpeed(speed);
    watch.AfterFrame(dynamic_cast<game::Scene*>(game->GetScene()));
    activities.Frame(*game, game->GameTime);
    wine.AfterFrame();
    // A loop, since one frame can complete several minutes: at speed 7200 it moves the clock by
    // 120 seconds. The cast drops a part minute, so a run of 2.5 minutes reports two; the small
    // addend keeps a value just under a whole number from losing its last minute.
    while (game->GameTime >= nextMinute * 60.0 && nextMinute <= static_cast<int>(options.minutes + 1e-9)) {
      Figures f;
      Measure(f, *game, tally, watch, streets);
      f.minute = nextMinute++;
      f.wineBrews = wine.Brews();
      report.minutes.push_back(f);
      if (options.onMinute) options.onMinute(f);
    }
  };
  // The bot's turn before a frame; false once the session is over.
  auto turn = [&]() -> bool {
    frameTimer.Tick(report.frames);
    // Booked before the end check, so the frame that reaches the end still delivers its last
    // minute.
    if (played) afterFrame();
    if (game->GameTime >= endSeconds || report.frames >= frameCap || game::StartupFailure::HasFailed()) return false;
    // Measured every frame, so a street's pads are known as they stood before a frame that leaves it.
    Figures before;
    Measure(before, *game, tally, watch, streets);
    if (options.onFrame) options.onFrame(report.frames, before);
    if (const game::SceneHost* scene = game->GetScene()) {
      const bool loaded = scene->IsCompelted();
      // The speed is set again when the scene id changes and once more when loading completes.
      // Going from street 1 to a still loading street 2 therefore sets it twice.
      if (scene->SceneId != enteredScene || (loaded && !sceneLoaded)) application.Engine().SetTimeScale(speed);
      enteredScene = scene->SceneId;
      sceneLoaded = loaded;
    }
    // This is the goal of an earlier turn, for bot.Frame comes last in this one. Fishing needs it
    // to know that the chef has arrived at the pier.
    const Goal& goal = bot.CurrentGoal();
    tapper.Frame();
    fishing.Frame(game->GameTime,
                  goal.kind == Goal::Kind::Spot && goal.place == Place::PierWork && bot.planner().HasArrived(), tapper);
    stage.Frame(game->GameTime, tapper);
    // At most one branch below steers. A button to tap or a busy tapper comes before fishing and
    // the stage, and those come before walking. The branches that do not walk release the stick,
    // so an earlier push does not carry on under a tap.
    kit::Joystick* stick = FindLiveStick();
    // A player lets go of the stick to tap a button.
    if (std::optional<engine::Vec2> tap = FindLiveTap(); tap || tapper.Busy()) {
      if (stick) stick->Release();
      if (tap) tapper.Tap(*tap);
    } else if (stick && (fishing.Busy() || stage.Busy())) {
      stick->Release();
    } else if (stick) {
      if (auto view = ReadLiveView(*game)) {
        // The start figures are taken once, on the first turn with both a stick and a readable
        // view, not at boot.
        if (report.framesWithStick == 0) Measure(report.start, *game, tally, watch, streets);
        meat.Frame(game->GameTime, *view, tapper);
        // The errands must be in the view before bot.Frame, whose planner chooses among them.
        view->errandPads = panels.Errands(*view, game->GameTime);
        view->wonderErrand = panels.WonderErrand(*view, game->GameTime);
        // The order matters: while the meat form is open panels.Frame is not called at all, so the
        // two do not tap in the same turn, and the bot walks only when neither needs the screen.
        if (meat.Busy() || panels.Frame(*view, game->GameTime, tapper)) stick->Release();
        else bot.Frame(*view, game->GameTime, *stick, &tapper);
        // The first such frame has no earlier position to measure from, so it adds no distance.
        if (report.framesWithStick++ > 0) report.metresWalked += Flat(view->player, lastPosition);
        lastPosition = view->player;
      }
    }
    ++report.frames;
    played = true;
    return true;
  };
  // With playFrames the caller runs the frames and calls turn itself. It may stop after a frame
  // with no further turn, so that frame is booked here; in the plain loop the turn that returns
  // false has already done so.
  if (options.playFrames) {
    options.playFrames(application.Engine(), turn);
    if (played) afterFrame();
  } else {
    while (turn()) application.Frame();
  }
  Measure(report.final, *game, tally, watch, streets);
  report.fishing = fishing.Tally();
  report.meatPurchases = meat.Purchases();
  report.meatDeclined = meat.Declined();
  report.activities = activities.Counts();
  // Measure fills in neither wineBrews nor minute, so both are set after it.
  report.final.wineBrews = report.wineBrews = wine.Brews();
  report.wineDelivered = wine.Delivered();
  report.stage = stage.Tally();
  report.wardrobe = panels.Wardrobe();
  report.map = panels.Map();
  report.errands = panels.Street();
  report.final.minute = static_cast<int>(game->GameTime / 60.0);
  report.taps = tapper.Taps();
  report.slowestFrameMs = frameTimer.SlowestMs();
  report.slowestFrame = frameTimer.SlowestFrame();
  // Lets go of the stick while its form can still be looked up, before the application quits.
  if (kit::Joystick* stick = FindLiveStick()) stick->Release();
  application.Quit();
  // A failure during play also ends the loop and makes the run not ok. A run stopped by the frame
  // cap still counts as ok, so compare its game time with the minutes asked for.
  report.ok = !game::StartupFailure::HasFailed();
  if (!report.ok) report.error = game::StartupFailure::Message();
  return finish();
}

std::string CostTypeName(int costType) {
  switch (static_cast<game::CostType>(costType)) {
    case game::CostType::None: return "None";
    case game::CostType::CT_VIDIO: return "CT_VIDIO";
    case game::CostType::CT_TAX: return "CT_TAX";
    case game::CostType::CT_CAPTURESHIELF: return "CT_CAPTURESHIELF";
    case game::CostType::CT_INVESTIGATION: return "CT_INVESTIGATION";
    case game::CostType::CT_CASHIER: return "CT_CASHIER";
    case game::CostType::CT_OFFAward: return "CT_OFFAward";
    case game::CostType::CT_NEWSCENE: return "CT_NEWSCENE";
    case game::CostType::CT_SUNBATH: return "CT_SUNBATH";
    case game::CostType::CT_STAGE: return "CT_STAGE";
    case game::CostType::CT_BigStomach: return "CT_BigStomach";
    case game::CostType::CT_UNLOCKNPC: return "CT_UNLOCKNPC";
    case game::CostType::CT_LEVELUPNPC: return "CT_LEVELUPNPC";
    case game::CostType::CT_UNLOCKBUILDING: return "CT_UNLOCKBUILDING";
    case game::CostType::CT_LEVELUPBUILDING: return "CT_LEVELUPBUILDING";
    case game::CostType::CT_CLOTH: return "CT_CLOTH";
    case game::CostType::CT_BUYMEAT: return "CT_BUYMEAT";
    case game::CostType::CT_TARDE: return "CT_TARDE";
    case game::CostType::CT_FireWork: return "CT_FireWork";
  }
  // A value without a case above is printed as its number, so it still shows up in the summaries.
  return std::to_string(costType);
}

std::string ProgressLine(const Figures& f) {
  std::ostringstream o;
  o << "minute " << f.minute << ": street " << f.sceneId << ", cash " << f.cash << ", pads " << f.padsBought
    << ", staff " << f.staffHired << ", checked out " << f.customersCheckedOut << ", tutorial step " << f.tutorialStep;
  return o.str();
}

std::string Summary(const Figures& f) {
  std::ostringstream o;
  o << "game time " << static_cast<int>(f.gameSeconds) << " s\n"
    << "cash " << f.cash << "\n"
    << "pads bought " << f.padsBought << "\n"
    << "staff hired " << f.staffHired << "\n"
    << "customers checked out " << f.customersCheckedOut << "\n"
    << "tutorial step " << f.tutorialStep << (f.tutorialStep >= game::kFinishedGuideStape ? " (done)" : "") << "\n"
    << "wine brews " << f.wineBrews << "\n";
  for (const auto& [sceneId, street] : f.streets) {
    o << "street " << sceneId << (sceneId == f.sceneId ? " (now)" : "") << ": pads bought " << street.padsBought
      << ", staff hired " << street.staffHired << ", customers checked out " << street.customersCheckedOut << "\n";
    for (const auto& [type, paid] : street.income) {
      // Checkout money is labelled income and every other cost type activity; the label has no
      // effect on the sums.
      const bool activity = type != static_cast<int>(game::CostType::CT_CASHIER);
      o << "  " << (activity ? "activity " : "income ") << CostTypeName(type) << ": " << paid.times
        << (paid.times == 1 ? " time" : " times") << ", paid " << paid.amount << "\n";
    }
  }
  o << "income by cost type:";
  if (f.incomeByCostType.empty()) o << " none";
  o << "\n";
  for (const auto& [type, amount] : f.incomeByCostType) o << "  " << CostTypeName(type) << " " << amount << "\n";
  return o.str();
}

// These counts come from the report's tallies for the whole run, not from Figures, so the minute
// figures do not hold them.
std::string PanelSummary(const RunReport& r) {
  std::ostringstream o;
  const StageTally& s = r.stage;
  o << "stage timing games " << s.shows << ": presses " << s.presses << " (perfect " << s.perfects << ", good "
    << s.goods << ", fault " << s.faults << ")\n";
  const WardrobeTally& w = r.wardrobe;
  o << "wardrobe visits " << w.opens << ": gifts " << w.gifts << ", bought " << w.buys << ", put on " << w.wears << "\n";
  o << "map openings " << r.map.opens << ": trips " << r.map.trips << ", offline earnings collected " << r.map.collects
    << "\n";
  const ErrandTally& e = r.errands;
  o << "wonders: pad visits " << e.wonderVisits << ", bought " << e.wondersBought << ", panels read " << e.wonderPanels
    << ", cash paid in " << e.wonderPaid << "\n";
  o << "comment boxes read " << e.commentBoxes << "\n";
  o << "menu board reads " << e.boardReads << " (dishes listed " << e.boardDishes << ")\n";
  return o.str();
}

// The order here is the column order of the CSV, as header and row both walk this array. Inserting
// or moving an entry shifts the columns after it, and an initialiser fewer than the stated size
// would leave a zero at the end.
const int kIncomeCostTypes[11] = {
    static_cast<int>(game::CostType::CT_CASHIER),      static_cast<int>(game::CostType::CT_VIDIO),
    static_cast<int>(game::CostType::CT_TAX),          static_cast<int>(game::CostType::CT_CAPTURESHIELF),
    static_cast<int>(game::CostType::CT_INVESTIGATION), static_cast<int>(game::CostType::CT_OFFAward),
    static_cast<int>(game::CostType::CT_NEWSCENE),     static_cast<int>(game::CostType::CT_SUNBATH),
    static_cast<int>(game::CostType::CT_STAGE),        static_cast<int>(game::CostType::CT_BigStomach),
    static_cast<int>(game::CostType::CT_FireWork),
};

// Ten fixed columns, then 3 + 11 * 2 = 25 for each of the two streets, make 60. CsvRow must write
// its values in the same order.
std::string CsvHeader() {
  std::string header = "minute,game_seconds,scene_id,cash,pads_bought,staff_hired,customers_checked_out,tutorial_step,"
                       "income_total,income_cashier";
  // Per street: the same figures the summary prints, then each income cost type's count and sum.
  for (int sceneId : {1, 2}) {
    const std::string s = "street" + std::to_string(sceneId) + "_";
    header += "," + s + "pads_bought," + s + "staff_hired," + s + "customers_checked_out";
    for (int type : kIncomeCostTypes) header += "," + s + CostTypeName(type) + "_times," + s + CostTypeName(type) + "_paid";
  }
  return header + "\n";
}

std::string CsvRow(const Figures& f) {
  std::int64_t total = 0;
  // Sums all cost types, the cashier's included, so income_cashier is a part of income_total and
  // not an addition to it.
  for (const auto& [type, amount] : f.incomeByCostType) total += amount;
  auto cashier = f.incomeByCostType.find(static_cast<int>(game::CostType::CT_CASHIER));
  std::ostringstream o;
  o << f.minute << ',' << static_cast<int>(f.gameSeconds) << ',' << f.sceneId << ',' << f.cash << ','
    << f.padsBought << ',' << f.staffHired << ',' << f.customersCheckedOut << ',' << f.tutorialStep << ',' << total
    << ',' << (cashier == f.incomeByCostType.end() ? 0 : cashier->second);
  // The same street ids as in the header. A street not visited yet is written as zeros, which
  // keeps the rows equally long; one with another id gets no columns.
  for (int sceneId : {1, 2}) {
    auto found = f.streets.find(sceneId);
    const StreetFigures street = found == f.streets.end() ? StreetFigures{} : found->second;
    o << ',' << street.padsBought << ',' << street.staffHired << ',' << street.customersCheckedOut;
    for (int type : kIncomeCostTypes) {
      auto paid = street.income.find(type);
      // Two zeros, for the count and the sum, hold the places of a type with no income.
      if (paid == street.income.end()) o << ",0,0";
      else o << ',' << paid->second.times << ',' << paid->second.amount;
    }
  }
  o << '\n';
  return o.str();
}

}  // namespace autoplay
