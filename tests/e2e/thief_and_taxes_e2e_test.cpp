// The thief and the guest taxes played by the bot through the real start-up chain, from a stored
// profile past the main tutorial with the rich man's play, the thief and the big eater bought and
// a full counter: a thief is caught, another escapes and is investigated, and the bubbles pay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "engine/store/temp_dir.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/frame/application.h"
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

template <class Fn>
std::string InChild(Fn child) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    game::StartupFailure::ResetForTests();
    game::Global::ResetForTests();
    game::NpcModule::ResetForTests();
    game::CharacterWorld::Current() = game::CharacterWorld{};
    game::SimplePool::ResetForTests();
    game::TimerManager::ResetForTests();
    std::string out = child();
    for (size_t done = 0; done < out.size();) {
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) _exit(4);
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string output;
  char buf[4096];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return output;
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

TEST(ThiefAndTaxesE2E, FromAStoredProfileTheThiefIsCaughtInvestigatedAndTheGuestsPay) {
  testing_support::TempDir dir;
  ASSERT_EQ(InChild([&] { return MakeProfile(dir.Path()); }), "ok");

  std::string out = InChild([&] {
    RunOptions o;
    o.minutes = 24;
    o.speed = 8;
    o.seed = 26;
    o.dataDir = dir.Path().string();
    o.makeHost = Host(dir.Path());
    // The bot takes the bills as soon as there are any, so the counter seldom stays full until a
    // checkout starts: the spawner is told it was. After the first catch the chef loses its net
    // for the next theft: that thief gets away.
    o.onFrame = [](std::int64_t, const Figures& f) {
      game::SpawnerManager::Instance().IsCashIsEnough = true;
      game::Scene* s = game::LiveScene();
      game::Thielf* t = s ? s->GetThielf() : nullptr;
      game::Player* p = s ? s->GetPlayer() : nullptr;
      if (t && p && p->Net() && Income(f, game::CostType::CT_CAPTURESHIELF) > 0 &&
          Income(f, game::CostType::CT_INVESTIGATION) == 0)
        p->EndCatch();
    };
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

}  // namespace
}  // namespace autoplay
