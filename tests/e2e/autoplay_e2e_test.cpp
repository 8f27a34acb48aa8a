// The whole street played by the bot from a fresh data folder with the shipped content. Each run
// happens in a child process, so that nothing one run leaves in the game's single instances
// reaches the next and a run can be killed like a phone would kill it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/run.h"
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

// What a child reports back, one line of numbers.
struct Outcome {
  bool ok = false;
  int errors = 0;
  int minutes = 0;
  float walked = 0;
  int fishingTries = 0;
  int fishingEnded = 0;  // won or lost
  Figures final;
  std::int64_t cashierIncome = 0;
  std::vector<RunReport::TutorialEvent> events;
  std::vector<std::string> errorLines;
};

std::string Encode(const RunReport& r) {
  std::ostringstream o;
  const Figures& f = r.final;
  auto cashier = f.incomeByCostType.find(kCashier);
  o << r.ok << ' ' << r.errorsLogged << ' ' << r.minutes.size() << ' ' << r.metresWalked << ' ' << f.cash << ' ' << f.padsBought << ' '
    << f.staffHired << ' ' << f.customersCheckedOut << ' ' << f.tutorialStep << ' ' << f.paidIntoPads << ' '
    << f.gameSeconds << ' ' << (cashier == f.incomeByCostType.end() ? 0 : cashier->second) << ' '
    << f.shelfItems << ' ' << r.fishing.tries << ' ' << r.fishing.wins + r.fishing.losses << ' '
    << r.tutorialEvents.size();
  for (const auto& e : r.tutorialEvents) o << ' ' << e.id << ' ' << e.step;
  o << '\n';
  for (const std::string& e : r.firstErrors) o << "error: " << e << '\n';
  return o.str();
}

bool Decode(const std::string& text, Outcome& out) {
  std::istringstream in(text);
  size_t n = 0;
  Figures& f = out.final;
  if (!(in >> out.ok >> out.errors >> out.minutes >> out.walked >> f.cash >> f.padsBought >> f.staffHired >>
        f.customersCheckedOut >> f.tutorialStep >> f.paidIntoPads >> f.gameSeconds >> out.cashierIncome >> f.shelfItems >>
        out.fishingTries >> out.fishingEnded >> n))
    return false;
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

// Runs `child` in a forked process; what it writes to the pipe comes back, with how it ended.
struct ChildResult {
  std::string output;
  int status = 0;
  bool Exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

template <class Fn>
ChildResult InChild(Fn child) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  ChildResult r;
  char buf[4096];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

void WriteAll(int fd, const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n <= 0) _exit(4);
    done += static_cast<size_t>(n);
  }
}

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

  // A restart from the same folder finds everything where it was left.
  // A second of play: the buildings restore their stock as they come up, before the chef moves.
  Outcome again = PlayInChild(Play(dir, 0.02));
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.final.cash, o.final.cash);
  EXPECT_EQ(again.final.padsBought, o.final.padsBought);
  EXPECT_EQ(again.final.paidIntoPads, o.final.paidIntoPads);
  EXPECT_EQ(again.final.tutorialStep, o.final.tutorialStep);
  EXPECT_EQ(again.final.shelfItems, o.final.shelfItems) << "the kitchen's shelves";
  EXPECT_EQ(again.final.staffHired, o.final.staffHired);
}

// Killed at a seeded frame, then restarted: the store opens, and cash plus what was paid into pads
// is the starting cash plus every income of the frames that had finished.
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
    // The figures of the finished frames, two numbers a frame.
    WriteAll(outFd, std::to_string(start) + ' ' + std::to_string(income) + '\n');
    if (frame == killAt) raise(SIGKILL);
  };
  ChildResult killed = InChild([&](int out) {
    outFd = out;
    RunAutoplay(o);
    WriteAll(out, "not killed\n");
  });
  ASSERT_TRUE(killed.Killed()) << "status " << killed.status << (afterTutorial ? " (the tutorial never ended)" : "");
  std::istringstream lines(killed.output);
  std::int64_t start = -1, income = 0;
  for (std::string line; std::getline(lines, line);) std::istringstream(line) >> start >> income;
  ASSERT_GE(start, 0) << "the child reported nothing";

  Outcome after = PlayInChild(Play(dir, 0));
  ASSERT_TRUE(after.ok) << "the store did not open after the kill";
  EXPECT_EQ(after.final.cash + after.final.paidIntoPads, start + income)
      << "cash " << after.final.cash << ", paid into pads " << after.final.paidIntoPads;
}

TEST(AutoplayE2E, KilledAtASeededFrameRestartsWithEveryCoinAccountedFor) { KillAndRestart(false); }

TEST(AutoplayE2E, KilledAfterTheTutorialRestartsWithEveryCoinAccountedFor) { KillAndRestart(true); }

}  // namespace
}  // namespace autoplay
