// The late game killed during a side activity: a player with the seaside market bought up to its
// last play pad hands the game to the bot, which is killed (no quit path) at a seeded frame while
// sunbathing, fireworks, wine, the stage show or a grasshopper wave runs. Started again on the
// same folder, the game comes back with what the store had committed, never more: the money
// (cash, the registers' counters, what was paid into pads) is the figure of the last finished
// frame, and every stored record (the counters and piles, pads, the activities' records, the
// wonders) is written back at the next quit as it was committed. A quit as soon as the street is
// up keeps the stage's pile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/error_count.h"
#include "autoplay/run.h"
#include "child_process.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "engine/store/temp_dir.h"
#include "game/activities/fireworks.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/activities/pad_plays.h"
#include "game/activities/stage_play.h"
#include "game/activities/sunbathing.h"
#include "game/activities/wine_bucket.h"
#include "game/app/application.h"
#include "game/buildings/cash_register.h"
#include "game/frame/game.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"
#include "game/world/scene.h"
#include "game/world/trriger_data.h"

namespace autoplay {
namespace {

using e2e::InChild;
using e2e::WriteAll;
using Rows = std::map<std::string, std::string>;  // key -> kind and value, as stored

constexpr int kLastPlayPad = 2009;  // the chicken stall: every play pad of the street before it
constexpr int kOwnedWonder = 2001;  // the lighthouse

std::function<std::unique_ptr<engine::HostBridge>(engine::Engine&)> Host(const std::filesystem::path& dir) {
  app::HostSettings host{dir, false, 5};
  return [host](engine::Engine& e) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(e.hostInbox(), host);
  };
}

game::Scene* WaitForStreet(game::Application& app, int sceneId) {
  for (int i = 0; i < 400; ++i) {
    auto* scene = dynamic_cast<game::Scene*>(app.CurrentGame()->GetScene());
    if (app.CurrentGame()->SceneId() == sceneId && scene && scene->IsCompelted() && scene->GetPlayer()) return scene;
    app.Frame();
  }
  return nullptr;
}

std::unique_ptr<game::Application> Boot(const std::filesystem::path& dir) {
  game::ApplicationOptions o;
  o.dataDir = dir.string();
  o.frameSeconds = 1.0 / 60.0;
  o.makeHost = Host(dir);
  auto app = std::make_unique<game::Application>(o);
  if (!app->Boot() || !app->RunUntilGameStarts(400)) return nullptr;
  return app;
}

// The stored profile, written in a child: the seaside market with its play pads and a wonder.
void StoreLateGame(const std::filesystem::path& dir) {
  e2e::ChildResult r = InChild([&](int out) {
    auto app = Boot(dir);
    if (!app) _exit(2);
    game::Global::Instance().AddUnlockScene(2);
    app->CurrentGame()->SwitchScene(2, false);
    game::Scene* scene = WaitForStreet(*app, 2);
    if (!scene) _exit(3);
    scene->GMUnlockById(kLastPlayPad);
    game::Global::Instance().AddWonders(2, kOwnedWonder);
    for (int i = 0; i < 20; ++i) app->Frame();
    app->Quit();
    WriteAll(out, "stored\n");
  });
  ASSERT_EQ(r.output, "stored\n") << "status " << r.status;
}

// The side activities running now, joined by '+'; "-" when none runs.
std::string RunningActivities() {
  std::string running;
  auto add = [&](bool runs, const char* name) {
    if (runs) running += (running.empty() ? "" : "+") + std::string(name);
  };
  game::Sunbathing* sun = game::LiveSunBath();
  add(sun && (sun->Busy() || sun->InFastPhase()), "sunbathing");
  game::Fireworks* fireworks = game::LiveFireworks();
  add(fireworks && (fireworks->BuffRunning() || fireworks->Launching()), "fireworks");
  game::WineBucket* wine = game::LiveWineBucket();
  add(wine && wine->GetState() == game::WineState::WS_CLOCK_COUNT, "wine");
  engine::GameObject* stageObject = game::GamePlayManager::Instance().TheStage.Get();
  auto* stage = stageObject ? stageObject->GetComponentInChildren<game::StagePlay>() : nullptr;
  add(stage && stage->Running(), "stage");
  auto* wave = game::GrasshopperWaveManager::Current();
  add(wave && wave->HasGrasshopperInScene, "grasshoppers");
  return running.empty() ? "-" : running;
}

// Every row of the store file, read from a copy so the game's own file is left as the kill left it.
Rows ReadStoreFile(const std::filesystem::path& dir, const std::filesystem::path& scratch) {
  Rows rows;
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind(engine::kSettingsFileName, 0) == 0)
      std::filesystem::copy_file(entry.path(), scratch / entry.path().filename());
  sqlite3* db = nullptr;
  if (sqlite3_open((scratch / engine::kSettingsFileName).string().c_str(), &db) != SQLITE_OK) {
    ADD_FAILURE() << "the store file does not open: " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "the store file has no settings: " << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(select) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(select, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      rows[text(0)] = text(1) + ":" + text(2);
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

// The money as the game holds it, one line.
struct Money {
  std::int64_t cash = 0, registerCash = 0, paidIntoPads = 0;
  bool operator==(const Money&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Money& m) {
  return o << "cash " << m.cash << ", on the counters " << m.registerCash << ", paid into pads " << m.paidIntoPads;
}

// Records whose stored value moves with the clock alone, not with what the player did or owns.
bool MovesWithTheClock(const std::string& key) {
  return key == "OfflineData" || key == "DayAndNightTime";
}

// A record first written by the restart's quit holds what a record never written means: nothing
// on a shelf or a pile, a special-play pad as new.
bool IsUnwrittenValue(const std::string& key, const std::string& value) {
  for (auto type : {game::TrrigerType::SingerPlay, game::TrrigerType::SummerPlay, game::TrrigerType::FirePlay})
    if (key == game::TrrigerKey(2, type))
      return value == std::to_string(static_cast<int>(engine::ValueKind::String)) + ":" +
                          game::TrrigerDataToJson(game::DefaultTrrigerData(type));
  return value == "4:{}" || value == "4:[]" || value == "1:0";
}

// Started again: the money as the street comes up, then the quit path writes every record back.
Money RestartAndQuit(const std::filesystem::path& dir) {
  e2e::ChildResult restarted = InChild([&](int out) {
    ErrorCount errors;
    auto app = Boot(dir);
    game::Scene* scene = app ? WaitForStreet(*app, 2) : nullptr;
    if (!scene) _exit(2);
    Money m;
    m.cash = game::Global::Instance().Cash();
    for (const auto& [id, building] : scene->GetAllBuilding()) {
      engine::GameObject* go = scene->GetBuildingObject(id);
      if (auto* reg = go ? go->GetComponent<game::CashRigster>() : nullptr) m.registerCash += reg->TotalNum();
    }
    const game::LockingData& pads = *app->CurrentGame()->CurrentLockingData;
    for (int id : pads.UnlockedList)
      if (const game::TBUnlockBase* row = game::Tables().Unlock(id)) m.paidIntoPads += row->Cost;
    for (const auto& [id, paid] : pads.CurrentLockList) m.paidIntoPads += paid;
    app->Quit();
    WriteAll(out, std::to_string(m.cash) + ' ' + std::to_string(m.registerCash) + ' ' +
                      std::to_string(m.paidIntoPads) + ' ' + std::to_string(errors.Count()) + '\n');
    for (const std::string& e : errors.First()) WriteAll(out, "error: " + e + '\n');
  });
  EXPECT_TRUE(restarted.Exited()) << "the restart did not reach the street; status " << restarted.status;
  Money back;
  int restartErrors = -1;
  std::istringstream(restarted.output) >> back.cash >> back.registerCash >> back.paidIntoPads >> restartErrors;
  EXPECT_EQ(restartErrors, 0) << restarted.output;
  return back;
}

// Every committed record is written back unchanged; a record the restart adds holds what none
// written means.
void ExpectWrittenBackAsCommitted(const Rows& committed, const Rows& rewritten) {
  for (const auto& [key, value] : committed) {
    if (MovesWithTheClock(key)) continue;
    auto found = rewritten.find(key);
    if (found == rewritten.end()) ADD_FAILURE() << key << " was committed as " << value << " and is gone";
    else EXPECT_EQ(found->second, value) << key;
  }
  for (const auto& [key, value] : rewritten)
    if (!committed.contains(key) && !MovesWithTheClock(key) && !IsUnwrittenValue(key, value))
      ADD_FAILURE() << key << " appeared as " << value;
}

// A seed of the bot's play and the activity it meets in its first forty game minutes, in which
// the kill lands at a seeded frame among the first `frames` of it. The bot's play is not the same
// on every machine (the offline earnings of a street it comes back to follow the wall clock), so
// a run that does not meet its activity is killed in another one.
struct KillCase {
  uint32_t seed;
  const char* activity;
  int frames;
};
void PrintTo(const KillCase& c, std::ostream* o) { *o << "seed " << c.seed << " in " << c.activity; }

class KilledInActivityE2E : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledInActivityE2E, RestartsWithWhatTheStoreCommittedNeverMore) {
  const KillCase kill = GetParam();
  const uint32_t seed = kill.seed;
  testing_support::TempDir dir;
  StoreLateGame(dir.Path());
  if (HasFatalFailure()) return;

  // Killed at a seeded frame among those in which an activity runs.
  std::mt19937 rng(seed);
  const int killAfter = std::uniform_int_distribution<int>(1, kill.frames)(rng);
  RunOptions o;
  o.minutes = 40;
  o.speed = 8;
  o.seed = seed;
  o.dataDir = dir.Path().string();
  o.makeHost = Host(dir.Path());
  int outFd = -1;
  int activeFrames = 0;
  // Should the bot's play change so that it no longer meets the activity, the kill lands in the
  // first activity of the run's last quarter instead.
  const std::int64_t lateFrame = static_cast<std::int64_t>(o.minutes * 60 / o.speed * 60 * 3 / 4);
  o.onFrame = [&](std::int64_t frame, const Figures& f) {
    const engine::SettingsStore* store = game::Global::Instance().Store();
    const std::string running = RunningActivities();
    std::ostringstream line;
    line << f.cash << ' ' << f.registerCash << ' ' << f.paidIntoPads << ' ' << (store && store->HasPendingWrites())
         << ' ' << running << '\n';
    WriteAll(outFd, line.str());
    if (running.find(kill.activity) != std::string::npos && ++activeFrames == killAfter) raise(SIGKILL);
    if (running != "-" && frame >= lateFrame && activeFrames == 0) raise(SIGKILL);
  };
  e2e::ChildResult killed = InChild([&](int out) {
    outFd = out;
    RunAutoplay(o);
    WriteAll(out, "not killed\n");
  });
  ASSERT_TRUE(killed.Killed()) << "no activity ran in the run's last quarter; status " << killed.status;
  Money last;
  bool pending = false;
  std::string activity;
  std::istringstream lines(killed.output);
  for (std::string line; std::getline(lines, line);)
    std::istringstream(line) >> last.cash >> last.registerCash >> last.paidIntoPads >> pending >> activity;
  std::printf("seed %u: killed during %s, %s\n", seed, activity.c_str(), (std::ostringstream() << last).str().c_str());
  EXPECT_FALSE(pending) << "a finished frame left writes uncommitted";
  const Rows committed = ReadStoreFile(dir.Path(), dir.Path() / "committed");

  Money back = RestartAndQuit(dir.Path());
  EXPECT_EQ(back, last) << "restored: " << back << "; last finished frame: " << last;
  EXPECT_LE(back.cash + back.registerCash + back.paidIntoPads, last.cash + last.registerCash + last.paidIntoPads)
      << "the restart brought back more money than the game held";
  ExpectWrittenBackAsCommitted(committed, ReadStoreFile(dir.Path(), dir.Path() / "rewritten"));
}

// A game quit as soon as the street is up (the phone sends it to the background at once): the
// stage's pile has not started, and the stored one stays.
TEST(KilledInActivityE2E, AQuitAsTheStreetComesUpKeepsTheStagePile) {
  testing_support::TempDir dir;
  StoreLateGame(dir.Path());
  if (HasFatalFailure()) return;
  e2e::ChildResult piled = InChild([&](int out) {
    auto app = Boot(dir.Path());
    if (!app || !WaitForStreet(*app, 2)) _exit(2);
    game::Global::Instance().SetIntCache(std::string("2") + game::StagePlay::kStoreSuffix, 600);
    app->Quit();
    WriteAll(out, "piled\n");
  });
  ASSERT_EQ(piled.output, "piled\n") << "status " << piled.status;
  const Rows committed = ReadStoreFile(dir.Path(), dir.Path() / "committed");
  const auto pile = committed.find(std::string("2") + game::StagePlay::kStoreSuffix);
  ASSERT_NE(pile, committed.end());
  EXPECT_EQ(pile->second, "1:600") << "the quit emptied the stage's pile";
  RestartAndQuit(dir.Path());
  ExpectWrittenBackAsCommitted(committed, ReadStoreFile(dir.Path(), dir.Path() / "rewritten"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, KilledInActivityE2E,
                         ::testing::Values(KillCase{1, "wine", 2000}, KillCase{3, "wine", 2000},
                                           KillCase{10, "stage", 120}, KillCase{2, "grasshoppers", 1500}));

}  // namespace
}  // namespace autoplay
