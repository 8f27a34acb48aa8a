// The thief and the guest taxes played by the bot through the real start-up chain, from a stored
// profile past the main tutorial with the rich man's play, the thief and the big eater bought and
// a full counter: a thief is caught, another escapes and is investigated, and the bubbles pay.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "child_process.h"
#include "engine/engine.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "engine/store/temp_dir.h"
#include "game/buildings/cash_register.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"
#include "game/world/spawner_manager.h"

namespace autoplay {
namespace {

constexpr int kBigEaterPad = 1019;  // the rich man's play (1013) and the thief (1014) come before it
constexpr const char* kCounterKey = "1_5011001_cash";

using e2e::WriteAll;

// Runs `child` in a forked process and returns what it wrote; `killed` (when given) hears whether
// it ended by SIGKILL, else it must exit cleanly.
template <class Fn>
std::string InChild(Fn child, bool* killed = nullptr) {
  e2e::ChildResult r = e2e::InChild([&](int fd) {
    game::StartupFailure::ResetForTests();
    game::Global::ResetForTests();
    game::NpcModule::ResetForTests();
    game::CharacterWorld::Current() = game::CharacterWorld{};
    game::SimplePool::ResetForTests();
    game::TimerManager::ResetForTests();
    WriteAll(fd, child(fd));
  });
  if (killed) *killed = r.Killed();
  else EXPECT_TRUE(r.Exited()) << "status " << r.status;
  return r.output;
}

std::function<std::unique_ptr<engine::HostBridge>(engine::Engine&)> Host(const std::filesystem::path& folder) {
  return [folder](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(engine.hostInbox(), {folder});
  };
}

// The stored profile: the tutorial over, the street bought up to the big eater's pad, a full counter.
std::string MakeProfile(const std::filesystem::path& dir) {
  game::ApplicationOptions o;
  o.dataDir = dir.string();
  o.makeHost = Host(dir);
  auto app = std::make_unique<game::Application>(o);
  if (!app->Boot() || !app->RunUntilGameStarts(120)) return "no start";
  auto live = [] {
    game::Scene* s = game::LiveScene();
    return s && s->IsCompelted() ? s : nullptr;
  };
  for (int i = 0; i < 120 && !live(); ++i) app->Frame();
  if (!live()) return "no street";
  game::Global::Instance().SetGuideStape(game::kFinishedGuideStape);
  live()->GMUnlockById(kBigEaterPad);
  for (int i = 0; i < 60; ++i) app->Frame();
  app->Quit();
  app.reset();
  // Written after the quit: leaving the street stores the counter it shows.
  auto store = engine::SettingsStore::Open((dir / engine::kSettingsFileName).string()).store;
  if (!store) return "no store";
  store->SetInt(kCounterKey, 1500);
  store->Save();
  return "ok";
}

std::int64_t Income(const Figures& f, game::CostType type) {
  auto it = f.incomeByCostType.find(static_cast<int>(type));
  return it == f.incomeByCostType.end() ? 0 : it->second;
}

// The staging of the played runs (see StagedRun).
void StageTheft(const Figures& f) {
  game::SpawnerManager::Instance().IsCashIsEnough = true;
  game::Scene* s = game::LiveScene();
  game::Thielf* t = s ? s->GetThielf() : nullptr;
  game::Player* p = s ? s->GetPlayer() : nullptr;
  if (t && p && p->Net() && Income(f, game::CostType::CT_CAPTURESHIELF) > 0 &&
      Income(f, game::CostType::CT_INVESTIGATION) == 0)
    p->EndCatch();
}

// The bot on the stored profile. It takes the bills as soon as there are any, so the counter
// seldom stays full until a checkout starts: the spawner is told it was. After the first catch the
// chef loses its net for the next theft: that thief gets away.
RunOptions StagedRun(const std::filesystem::path& dir, double minutes) {
  RunOptions o;
  o.minutes = minutes;
  o.speed = 8;
  o.seed = 26;
  o.dataDir = dir.string();
  o.makeHost = Host(dir);
  o.onFrame = [](std::int64_t, const Figures& f) { StageTheft(f); };
  return o;
}

TEST(ThiefAndTaxesE2E, FromAStoredProfileTheThiefIsCaughtInvestigatedAndTheGuestsPay) {
  testing_support::TempDir dir;
  ASSERT_EQ(InChild([&](int) { return MakeProfile(dir.Path()); }), "ok");

  std::string out = InChild([&](int) {
    RunOptions o = StagedRun(dir.Path(), 24);
    RunReport r = RunAutoplay(o);
    std::ostringstream s;
    s << r.ok << ' ' << r.errorsLogged << ' ' << Income(r.final, game::CostType::CT_CAPTURESHIELF) << ' '
      << Income(r.final, game::CostType::CT_INVESTIGATION) << ' ' << Income(r.final, game::CostType::CT_TAX) << ' '
      << Income(r.final, game::CostType::CT_BigStomach) << '\n';
    for (const std::string& e : r.firstErrors) s << "error: " << e << '\n';
    return s.str();
  });
  std::istringstream in(out);
  bool ok = false;
  int errors = -1;
  std::int64_t caught = 0, investigated = 0, tips = 0, bigStomach = 0;
  ASSERT_TRUE(in >> ok >> errors >> caught >> investigated >> tips >> bigStomach) << out;
  EXPECT_TRUE(ok);
  EXPECT_EQ(errors, 0) << out;
  EXPECT_GT(caught, 0) << "a thief caught by the net pays the counter back";
  EXPECT_GT(investigated, 0) << "an escaped thief is investigated and paid back less the fee";
  EXPECT_GT(tips, 0) << "a tapped rich man pays his tip";
  EXPECT_GT(bigStomach, 0) << "a tapped big eater drops bills that the chef picks up";
}

// Killed in the frame after a catch paid the counter back, then started again: every coin is
// accounted for and the register does not show the stolen counter again.
TEST(ThiefAndTaxesE2E, KilledJustAfterACatchRestartsWithoutTheCounterPaidTwice) {
  testing_support::TempDir dir;
  ASSERT_EQ(InChild([&](int) { return MakeProfile(dir.Path()); }), "ok");
  bool killed = false;
  std::string lines = InChild(
      [&](int out) {
        RunOptions o = StagedRun(dir.Path(), 24);
        o.onFrame = [out, start = std::int64_t(-1)](std::int64_t, const Figures& f) mutable {
          std::int64_t income = 0;
          for (const auto& [type, amount] : f.incomeByCostType) income += amount;
          if (start < 0) start = f.cash + f.paidIntoPads - income;
          game::Scene* s = game::LiveScene();
          engine::GameObject* reg = s ? s->GetBuildingObject(5011001) : nullptr;
          auto* cash = reg ? reg->GetComponent<game::CashRigster>() : nullptr;
          WriteAll(out, std::to_string(start) + ' ' + std::to_string(income) + ' ' +
                            std::to_string(cash ? cash->TotalNum() : -1) + '\n');
          if (Income(f, game::CostType::CT_CAPTURESHIELF) > 0) raise(SIGKILL);
          StageTheft(f);
        };
        RunAutoplay(o);
        return std::string("not killed\n");
      },
      &killed);
  ASSERT_TRUE(killed) << "no thief was caught";
  std::istringstream in(lines);
  std::int64_t start = -1, income = 0, counter = -1;
  for (std::string line; std::getline(in, line);) std::istringstream(line) >> start >> income >> counter;
  ASSERT_GE(start, 0);

  std::string after = InChild([&](int) {
    RunOptions o = StagedRun(dir.Path(), 0);
    RunReport r = RunAutoplay(o);
    auto store = engine::SettingsStore::Open((dir.Path() / engine::kSettingsFileName).string()).store;
    return std::to_string(r.final.cash + r.final.paidIntoPads) + ' ' +
           std::to_string(store ? store->GetInt(kCounterKey, -1) : -2) + '\n';
  });
  std::int64_t total = -1, storedCounter = -1;
  ASSERT_TRUE(std::istringstream(after) >> total >> storedCounter) << after;
  EXPECT_EQ(total, start + income) << "cash and pads after the restart";
  EXPECT_EQ(storedCounter, counter) << "the counter as the last finished frame left it";
}

}  // namespace
}  // namespace autoplay
