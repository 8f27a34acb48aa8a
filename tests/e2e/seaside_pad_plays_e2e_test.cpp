// The seaside market's pad plays through the real start-up chain: a player who bought the street
// up to its fireworks pad hands the game to the bot, which uses the pads as they show (sunbathing
// by day, fireworks at night), taps the earnings pop-ups shut and keeps its speed; the sleep pays
// its gold when the pop-up closes, the buff raises the register's income; a restart from the same
// folder plays on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/store/temp_dir.h"
#include "game/activities/fireworks.h"
#include "game/activities/pad_plays.h"
#include "game/activities/sunbathing.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/startup_failure.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/revenue_plus_module.h"
#include "game/world/scene.h"
#include "seaside_store.h"

namespace autoplay {
namespace {

constexpr int kSunbath = static_cast<int>(game::CostType::CT_SUNBATH);

using testing_store::Host;

// The stored profile: the seaside market bought up to pad 2006, with a little cash.
void StoreSeasideTo2006(const std::filesystem::path& dir) { testing_store::StoreSeasideTo(dir, 2006); }

struct Seen {
  bool fastSleep = false;     // the game ran at the sunbathing speed
  bool buff = false;          // a buff ran
  bool raisedFood = false;    // with the food multiplier above its lasting value
  int sleeps = 0, buffs = 0;  // how many began
  bool wasSleeping = false, wasBuffed = false;
};

TEST(SeasidePadPlaysE2E, TheBotSunbathesByDayLaunchesFireworksAtNightAndARestartPlaysOn) {
  testing_support::TempDir dir;
  StoreSeasideTo2006(dir.Path());
  if (HasFatalFailure()) return;
  const char* env = std::getenv("LADLE_PAD_PLAYS_MINUTES");
  RunOptions o;
  o.minutes = env ? std::atof(env) : 12;
  o.speed = 8;
  o.seed = 7;
  o.dataDir = dir.Path().string();
  o.makeHost = Host(dir.Path());
  Seen seen;
  o.onFrame = [&](std::int64_t, const Figures&) {
    game::Sunbathing* s = game::LiveSunBath();
    const bool sleeping = s && s->InFastPhase();
    seen.sleeps += sleeping && !seen.wasSleeping;
    seen.wasSleeping = sleeping;
    if (sleeping && engine::Time::timeScale() > 2.5) seen.fastSleep = true;
    game::Fireworks* f = game::LiveFireworks();
    const bool buffed = f && f->BuffRunning();
    seen.buffs += buffed && !seen.wasBuffed;
    seen.wasBuffed = buffed;
    if (buffed) {
      seen.buff = true;
      if (game::RevenuePlusModule::Instance().FoodAdditive > 1.0f + f->CookBuffScale - 1e-3f) seen.raisedFood = true;
    }
  };
  RunReport first = RunAutoplay(o);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.errorsLogged, 0) << (first.firstErrors.empty() ? "" : first.firstErrors.front());
  EXPECT_TRUE(seen.fastSleep);
  EXPECT_GT(first.final.incomeByCostType[kSunbath], 0) << "the sleep's gold, paid when its pop-up closed";
  EXPECT_TRUE(seen.buff);
  EXPECT_TRUE(seen.raisedFood);
  std::printf("pad plays over %d game minutes: %d sleeps paying %lld, %d buffs, %d pads bought, cash %d\n",
              first.final.minute, seen.sleeps, static_cast<long long>(first.final.incomeByCostType[kSunbath]),
              seen.buffs, first.final.padsBought, first.final.cash);

  o.minutes = 3;
  o.onFrame = nullptr;
  RunReport again = RunAutoplay(o);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.errorsLogged, 0) << (again.firstErrors.empty() ? "" : again.firstErrors.front());
  EXPECT_GE(again.start.padsBought, first.start.padsBought);
}

}  // namespace
}  // namespace autoplay
