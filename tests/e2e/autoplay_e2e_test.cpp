// The whole street played by the bot from a fresh data folder with the shipped content. Each run
// happens in a child process, so that nothing one run leaves in the game's single instances
// reaches the next and a run can be killed like a phone would kill it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "child_process.h"
#include "engine/engine.h"
#include "engine/store/data_dir.h"
#include "engine/store/temp_dir.h"
#include "game/characters/character_world.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"

namespace autoplay {
namespace {

constexpr int kCashier = static_cast<int>(game::CostType::CT_CASHIER);
constexpr int kNewScene = static_cast<int>(game::CostType::CT_NEWSCENE);

// What a child reports back, one line of numbers.
struct Outcome {
  bool ok = false;
  int errors = 0;
  int minutes = 0;
  float walked = 0;
  int fishingTries = 0;
  int fishingEnded = 0;  // won or lost
  Figures final;
  Figures start;  // as the street came up, before the bot moved
  std::int64_t cashierIncome = 0;
  std::int64_t newSceneIncome = 0;
  std::vector<RunReport::TutorialEvent> events;
  std::vector<std::string> errorLines;
};

// The figures a restart must bring back, in one order for writing and reading.
void EncodeStreet(std::ostream& o, const Figures& f) {
  o << ' ' << f.cash << ' ' << f.padsBought << ' ' << f.staffHired << ' ' << f.customersCheckedOut << ' '
    << f.tutorialStep << ' ' << f.paidIntoPads << ' ' << f.gameSeconds << ' ' << f.shelfItems << ' ' << f.levels
    << ' ' << f.registerCash << ' ' << f.padsOnOffer;
}

bool DecodeStreet(std::istream& in, Figures& f) {
  return static_cast<bool>(in >> f.cash >> f.padsBought >> f.staffHired >> f.customersCheckedOut >> f.tutorialStep >>
                           f.paidIntoPads >> f.gameSeconds >> f.shelfItems >> f.levels >> f.registerCash >>
                           f.padsOnOffer);
}

std::string Encode(const RunReport& r) {
  std::ostringstream o;
  const Figures& f = r.final;
  auto cashier = f.incomeByCostType.find(kCashier);
  o << r.ok << ' ' << r.errorsLogged << ' ' << r.minutes.size() << ' ' << r.metresWalked;
  EncodeStreet(o, f);
  EncodeStreet(o, r.start);
  o << ' ' << (cashier == f.incomeByCostType.end() ? 0 : cashier->second) << ' ' << f.sceneId << ' '
    << (f.incomeByCostType.count(kNewScene) ? f.incomeByCostType.at(kNewScene) : 0) << ' ' << r.fishing.tries << ' '
    << r.fishing.wins + r.fishing.losses << ' ' << f.streets.size();
  for (const auto& [id, street] : f.streets)
    o << ' ' << id << ' ' << street.padsBought << ' ' << street.staffHired << ' ' << street.customersCheckedOut;
  o << ' ' << r.tutorialEvents.size();
  for (const auto& e : r.tutorialEvents) o << ' ' << e.id << ' ' << e.step;
  o << '\n';
  for (const std::string& e : r.firstErrors) o << "error: " << e << '\n';
  return o.str();
}

bool Decode(const std::string& text, Outcome& out) {
  std::istringstream in(text);
  size_t n = 0;
  Figures& f = out.final;
  if (!(in >> out.ok >> out.errors >> out.minutes >> out.walked) || !DecodeStreet(in, f) ||
      !DecodeStreet(in, out.start) ||
      !(in >> out.cashierIncome >> f.sceneId >> out.newSceneIncome >> out.fishingTries >> out.fishingEnded >> n))
    return false;
  for (size_t i = 0; i < n; ++i) {
    int id = 0;
    StreetFigures street;
    if (!(in >> id >> street.padsBought >> street.staffHired >> street.customersCheckedOut)) return false;
    f.streets[id] = street;
  }
  if (!(in >> n)) return false;
  for (size_t i = 0; i < n; ++i) {
    RunReport::TutorialEvent e;
    if (!(in >> e.id >> e.step)) return false;
    out.events.push_back(e);
  }
  for (std::string line; std::getline(in, line);)
    if (line.rfind("error: ", 0) == 0) out.errorLines.push_back(line.substr(7));
  return true;
}

void ExpectNoErrorLogged(const Outcome& o) {
  EXPECT_EQ(o.errors, 0) << "errors logged";
  for (const std::string& e : o.errorLines) ADD_FAILURE() << "logged: " << e;
}

// The street a restart brought up is the one the last session left.
void ExpectStreetCameBack(const Figures& left, const Figures& found) {
  EXPECT_EQ(found.cash, left.cash) << "cash";
  EXPECT_EQ(found.padsBought, left.padsBought) << "pads";
  EXPECT_EQ(found.paidIntoPads, left.paidIntoPads) << "paid into pads";
  EXPECT_EQ(found.levels, left.levels) << "building and staff levels";
  EXPECT_EQ(found.shelfItems, left.shelfItems) << "the kitchens' shelves";
  EXPECT_EQ(found.staffHired, left.staffHired) << "staff";
  EXPECT_EQ(found.registerCash, left.registerCash) << "the registers' counters";
  EXPECT_EQ(found.tutorialStep, left.tutorialStep) << "tutorial";
}

using e2e::ChildResult;
using e2e::InChild;
using e2e::WriteAll;

RunOptions Play(const testing_support::TempDir& dir, double minutes) {
  RunOptions o;
  o.minutes = minutes;
  o.speed = 8;
  o.seed = 18;
  o.dataDir = dir.Path().string();
  // The desktop's stand-in for the phone: fixed answers, nothing sent anywhere.
  o.makeHost = [folder = dir.Path()](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(engine.hostInbox(), {folder});
  };
  return o;
}

Outcome PlayInChild(const RunOptions& options) {
  ChildResult r = InChild([&](int out) { WriteAll(out, Encode(RunAutoplay(options))); });
  Outcome o;
  EXPECT_TRUE(r.Exited()) << "status " << r.status;
  EXPECT_TRUE(Decode(r.output, o)) << r.output;
  return o;
}

TEST(AutoplayE2E, PlaysFromAFreshDataFolderAndReportsEveryGameMinute) {
  testing_support::TempDir dir;
  Outcome o = PlayInChild(Play(dir, 2));
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.minutes, 2);
  EXPECT_GE(o.final.gameSeconds, 120);
  EXPECT_LT(o.final.gameSeconds, 121);
  EXPECT_GE(o.final.cash, 0);
  // The first marker is a few metres from where the chef starts: the stick moved it there.
  EXPECT_GT(o.walked, 1.0f);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / engine::kSettingsFileName)) << "nothing stored";
}

// A window plays the session's frames itself, asking the bot's turn before each one: the same
// session, minute by minute, as the plain loop.
TEST(AutoplayE2E, AWindowPlayingTheFramesRunsTheSameSession) {
  testing_support::TempDir loop, window;
  Outcome plain = PlayInChild(Play(loop, 1));
  RunOptions o = Play(window, 1);
  o.playFrames = [](engine::Engine& engine, const std::function<bool()>& turn) {
    while (turn()) engine.Frame(1.0 / 60.0);
  };
  Outcome drawn = PlayInChild(o);
  EXPECT_TRUE(drawn.ok);
  EXPECT_EQ(drawn.minutes, 1);
  EXPECT_EQ(drawn.final.cash, plain.final.cash);
  EXPECT_EQ(drawn.final.padsBought, plain.final.padsBought);
  EXPECT_FLOAT_EQ(drawn.walked, plain.walked);
}

// A real session: fifteen minutes of play take a fresh street through the tutorial and well into
// its road, the fisher and the cashier hired, with a fishing game played at the pier.
TEST(AutoplayE2E, FifteenMinutesPlayTheTutorialThroughAndBuildTheStreet) {
  testing_support::TempDir dir;
  Outcome o = PlayInChild(Play(dir, 15));
  ASSERT_TRUE(o.ok);
  ExpectNoErrorLogged(o);

  // The tutorial's end events in the table's order (repeats between them allowed: a take or a
  // checkout may fire more than once); only steps 0 and 1 end by an unlock.
  const int order[] = {100, 100, 121, 123, 124, 125, 126, 127, 128, 129};
  size_t at = 0;
  for (const auto& e : o.events) {
    if (e.id == 100) {
      EXPECT_LE(e.step, 1) << "a pad ended tutorial step " << e.step;
    }
    if (at < std::size(order) && e.id == order[at]) ++at;
  }
  EXPECT_EQ(at, std::size(order)) << "tutorial events out of order";
  EXPECT_EQ(std::count_if(o.events.begin(), o.events.end(), [](auto& e) { return e.id == 100; }), 2);

  EXPECT_GE(o.final.tutorialStep, 10);
  EXPECT_GE(o.final.padsBought, 8);
  EXPECT_GE(o.final.staffHired, 1);
  EXPECT_GE(o.final.customersCheckedOut, 30);
  EXPECT_GT(o.cashierIncome, 0);
  EXPECT_GE(o.fishingTries, 1) << "the bot played the fishing game at the pier";
  EXPECT_GE(o.fishingEnded, 1) << "a try was won or lost";

  // A restart from the same folder finds everything where it was left, and the street plays on:
  // guests still come.
  Outcome again = PlayInChild(Play(dir, 3));
  ASSERT_TRUE(again.ok);
  ExpectNoErrorLogged(again);
  ExpectStreetCameBack(o.final, again.start);
  EXPECT_GT(again.final.customersCheckedOut, 0) << "no guest came after the restart";
}

// Sessions of 5, 10 and 20 game minutes, the application started afresh on the same folder
// between them: every session checks guests out, finds the street as the last one left it, and
// logs no error.
TEST(AutoplayE2E, SessionsWithRestartsBetweenThemEachPlayOn) {
  testing_support::TempDir dir;
  std::optional<Figures> left;
  for (const double minutes : {5.0, 10.0, 20.0}) {
    SCOPED_TRACE(testing::Message() << minutes << " minute session");
    Outcome o = PlayInChild(Play(dir, minutes));
    ASSERT_TRUE(o.ok);
    ExpectNoErrorLogged(o);
    if (left) ExpectStreetCameBack(*left, o.start);
    EXPECT_GT(o.final.customersCheckedOut, 0);
    EXPECT_GT(o.cashierIncome, 0) << "bills collected";
    left = o.final;
  }
  EXPECT_GT(left->padsBought, 8);
}

// The bot plays the street to its last pad, quitting after each session of twenty game minutes.
// A session that buys nothing while pads are still on offer means the bot needs something not
// built yet (a side activity, the thief, the next street): the test stops there and says which.
TEST(AutoplayE2E, TheBotPlaysTheStreetToItsLastPadWithQuitsBetweenSessions) {
  testing_support::TempDir dir;
  Figures left;
  for (int session = 1; session <= 10; ++session) {
    SCOPED_TRACE(testing::Message() << "session " << session);
    Outcome o = PlayInChild(Play(dir, 20));
    ASSERT_TRUE(o.ok);
    ExpectNoErrorLogged(o);
    if (session > 1) ExpectStreetCameBack(left, o.start);
    EXPECT_GT(o.final.customersCheckedOut, 0);
    // The street's last pad is its gate: paid, the bot walks on into the next street.
    if (o.final.sceneId != 1) {
      std::printf("the bot bought every pad of the street (%d) and moved on in %d sessions\n",
                  o.final.streets[1].padsBought, session);
      return;
    }
    if (o.final.padsBought > 0 && o.final.padsOnOffer == 0) {
      std::printf("the bot bought every pad of the street (%d) in %d sessions\n", o.final.padsBought, session);
      return;
    }
    if (session > 1 && o.final.padsBought == left.padsBought) {
      std::printf("the bot stops at pad %d of the street: %d still on offer need what is not built yet\n",
                  o.final.padsBought, o.final.padsOnOffer);
      return;
    }
    left = o.final;
  }
  ADD_FAILURE() << "ten sessions did not reach the street's last pad nor a pad it cannot pay";
}

// The first street bought out, its gate paid and walked through: the bot takes the new street's
// reward, opens it and checks its guests out; quitting there and starting again resumes there.
TEST(AutoplayE2E, TheBotMovesOnToTheSecondStreetAndARestartResumesThere) {
  testing_support::TempDir dir;
  Outcome o = PlayInChild(Play(dir, 105));
  ASSERT_TRUE(o.ok);
  ExpectNoErrorLogged(o);
  ASSERT_EQ(o.final.sceneId, 2) << "the gate was never walked through";
  ASSERT_EQ(o.final.streets.count(1), 1u);
  ASSERT_EQ(o.final.streets.count(2), 1u);
  EXPECT_EQ(o.final.streets[1].padsBought, 22) << "the gate's pad waits for the rest of the street";
  EXPECT_EQ(o.newSceneIncome, 3000) << "the new street's reward, tapped";
  EXPECT_GE(o.final.streets[2].padsBought, 1);
  EXPECT_GE(o.final.streets[2].customersCheckedOut, 10);

  // A second of play: the street comes back as it was left, its shelves and staff included.
  Outcome back = PlayInChild(Play(dir, 0.02));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.final.sceneId, 2);
  EXPECT_EQ(back.final.cash, o.final.cash);
  EXPECT_EQ(back.final.padsBought, o.final.padsBought);
  EXPECT_EQ(back.final.paidIntoPads, o.final.paidIntoPads);
  EXPECT_EQ(back.final.staffHired, o.final.staffHired);
  EXPECT_EQ(back.final.shelfItems, o.final.shelfItems) << "the kitchens' shelves";

  Outcome again = PlayInChild(Play(dir, 5));
  ASSERT_TRUE(again.ok);
  ExpectNoErrorLogged(again);
  EXPECT_EQ(again.final.sceneId, 2);
  EXPECT_EQ(again.final.streets.count(1), 0u) << "the first street is not entered again";
  EXPECT_GE(again.final.streets[2].padsBought, o.final.streets[2].padsBought);
  EXPECT_GE(again.final.streets[2].customersCheckedOut, 5) << "guests keep coming after the restart";
  EXPECT_EQ(again.newSceneIncome, 0) << "the reward is paid once";
}

// Killed at a seeded frame, then restarted: the store opens, and cash plus what was paid into pads
// is the starting cash plus every income of the frames that had finished, and the registers'
// counters hold what they held then: no bill collected twice, none lost.
void KillAndRestart(bool afterTutorial) {
  testing_support::TempDir dir;
  std::mt19937 rng(20261227);
  const std::int64_t offset = std::uniform_int_distribution<std::int64_t>(30, 60 * 60 / 8 * 2)(rng);
  RunOptions o = Play(dir, 6);
  int outFd = -1;  // the child's end of the pipe
  o.onFrame = [&, killAt = std::int64_t(-1), start = std::int64_t(-1)](std::int64_t frame,
                                                                    const Figures& f) mutable {
    std::int64_t income = 0;
    for (const auto& [type, amount] : f.incomeByCostType) income += amount;
    if (start < 0) start = f.cash + f.paidIntoPads - income;
    if (killAt < 0 && (!afterTutorial || f.tutorialStep >= 10)) killAt = frame + offset;
    // The figures of the finished frames, three numbers a frame.
    WriteAll(outFd, std::to_string(start) + ' ' + std::to_string(income) + ' ' + std::to_string(f.registerCash) + '\n');
    if (frame == killAt) raise(SIGKILL);
  };
  ChildResult killed = InChild([&](int out) {
    outFd = out;
    RunAutoplay(o);
    WriteAll(out, "not killed\n");
  });
  ASSERT_TRUE(killed.Killed()) << "status " << killed.status << (afterTutorial ? " (the tutorial never ended)" : "");
  std::istringstream lines(killed.output);
  std::int64_t start = -1, income = 0, counter = 0;
  for (std::string line; std::getline(lines, line);) std::istringstream(line) >> start >> income >> counter;
  ASSERT_GE(start, 0) << "the child reported nothing";

  Outcome after = PlayInChild(Play(dir, 0));
  ASSERT_TRUE(after.ok) << "the store did not open after the kill";
  EXPECT_EQ(after.final.cash + after.final.paidIntoPads, start + income)
      << "cash " << after.final.cash << ", paid into pads " << after.final.paidIntoPads;
  EXPECT_EQ(after.final.registerCash, counter) << "the registers' counters";
}

TEST(AutoplayE2E, KilledAtASeededFrameRestartsWithEveryCoinAccountedFor) { KillAndRestart(false); }

TEST(AutoplayE2E, KilledAfterTheTutorialRestartsWithEveryCoinAccountedFor) { KillAndRestart(true); }

}  // namespace
}  // namespace autoplay
