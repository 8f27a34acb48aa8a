// The whole game from a fresh profile at speed 8, for a few seeds: the bot plays the first street
// to its gate and on into the second. Each street's guests are served in every ten game minutes
// the player spends there after its first pad, nothing logs an error, and every side activity in
// the table below ran. Extend the table as activities land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/store/temp_dir.h"
#include "game/progress/cost_type.h"

namespace autoplay {
namespace {

constexpr double kMinutes = 130;  // enough for every seed below to reach the second street

// A side activity and the income it announces when it runs. Fishing has its own tally. Built but
// not yet met in these 130 minutes, so not listed: the thief (seed-dependent), the stage show, wine,
// sunbathing, fireworks, the grasshopper wave and the meat stalls, which open on later pads of the
// second street; add each here once the run reaches it.
struct Activity {
  const char* name;
  game::CostType paysAs;
};
constexpr Activity kActivities[] = {
    {"guest taxes", game::CostType::CT_TAX},
    {"the big eater", game::CostType::CT_BigStomach},
    {"the second street's welcome", game::CostType::CT_NEWSCENE},
};

class WholeGame : public ::testing::TestWithParam<uint32_t> {};

TEST_P(WholeGame, BothStreetsServeTheirGuestsAndEveryActivityRuns) {
  testing_support::TempDir dir;
  RunOptions o;
  o.minutes = kMinutes;
  o.speed = 8;
  o.seed = GetParam();
  o.dataDir = dir.Path().string();
  o.makeHost = [folder = dir.Path()](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    return app::MakeHeadlessHost(engine.hostInbox(), {folder});
  };
  const RunReport report = RunAutoplay(o);
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.errorsLogged, 0) << (report.firstErrors.empty() ? "" : report.firstErrors.front());
  ASSERT_TRUE(report.final.streets.contains(2)) << "the bot never reached the second street";

  // Every window of ten game minutes spent on a street after its first pad serves a guest there.
  for (int street : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "street " << street);
    std::vector<const Figures*> there;
    for (const Figures& f : report.minutes) {
      auto s = f.streets.find(street);
      if (f.sceneId == street && s != f.streets.end() && s->second.padsBought > 0) there.push_back(&f);
    }
    ASSERT_FALSE(there.empty());
    for (size_t i = 0; i + 10 < there.size(); ++i) {
      if (there[i + 10]->minute != there[i]->minute + 10) continue;  // the player left in between
      EXPECT_GT(there[i + 10]->streets.at(street).customersCheckedOut, there[i]->streets.at(street).customersCheckedOut)
          << "no guest served from minute " << there[i]->minute;
    }
  }

  for (const Activity& a : kActivities)
    EXPECT_TRUE(report.final.incomeByCostType.contains(static_cast<int>(a.paysAs))) << a.name << " never ran";
  EXPECT_GT(report.fishing.tries, 0) << "the fishing game never ran";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(3u, 11u));

}  // namespace
}  // namespace autoplay
