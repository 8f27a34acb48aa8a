// The whole game from a fresh profile at speed 8, one CTest test per seed so the seeds run side by
// side: the bot plays the first street to its gate and the second street until every pad there is
// bought. Each street's guests are served in every ten game minutes the player spends there after
// its first pad, nothing logs an error, and every side activity in the table below ran.
//
// Under the sanitizers, which play ten times slower, a shorter form runs: two seeds for the first
// street and the way into the second, with the activities met by then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/store/temp_dir.h"
#include "game/progress/cost_type.h"

namespace autoplay {
namespace {

#ifdef LADLE_SANITIZED
constexpr bool kWholeGame = false;
constexpr double kMinutes = 130;  // every seed reaches the second street by then
#else
constexpr bool kWholeGame = true;
constexpr double kMinutes = 300;  // every seed buys the second street out by about minute 260
#endif

bool Paid(const RunReport& r, game::CostType type) {
  return r.final.incomeByCostType.contains(static_cast<int>(type));
}

// A side activity and how the run shows it ran; `late` ones open on the second street's later
// pads and are only met in the whole game.
struct Activity {
  const char* name;
  bool late;
  std::function<bool(const RunReport&)> ran;
};
const Activity kActivities[] = {
    {"guest taxes", false, [](const RunReport& r) { return Paid(r, game::CostType::CT_TAX); }},
    {"the thief, caught or tracked down", false,
     [](const RunReport& r) {
       return Paid(r, game::CostType::CT_CAPTURESHIELF) || Paid(r, game::CostType::CT_INVESTIGATION);
     }},
    {"the big eater", false, [](const RunReport& r) { return Paid(r, game::CostType::CT_BigStomach); }},
    {"the second street's welcome", false, [](const RunReport& r) { return Paid(r, game::CostType::CT_NEWSCENE); }},
    {"the fishing game", false, [](const RunReport& r) { return r.fishing.tries > 0; }},
    {"the big-fish car", true, [](const RunReport& r) { return r.activities.bigFish > 0; }},
    {"the stage show", true, [](const RunReport& r) { return Paid(r, game::CostType::CT_STAGE); }},
    {"sunbathing", true, [](const RunReport& r) { return Paid(r, game::CostType::CT_SUNBATH); }},
    {"fireworks", true, [](const RunReport& r) { return r.activities.fireworks > 0; }},
    {"the meat stalls", true, [](const RunReport& r) { return r.meatPurchases > 0; }},
    {"wine", true, [](const RunReport& r) { return r.wineBrews > 0; }},
    {"the grasshopper wave", true, [](const RunReport& r) { return r.activities.grasshopperWaves > 0; }},
    {"the stage's timing game", true, [](const RunReport& r) { return r.stage.shows > 0 && r.stage.presses > 0; }},
    {"the menu board", true, [](const RunReport& r) { return r.errands.boardReads > 0; }},
    {"the comment box", true, [](const RunReport& r) { return r.errands.commentBoxes > 0; }},
    {"the wardrobe", true, [](const RunReport& r) { return r.wardrobe.opens > 0; }},
    {"the map between the streets", true, [](const RunReport& r) { return r.map.trips > 0; }},
    {"offline earnings on the map", true, [](const RunReport& r) { return r.map.collects > 0; }},
    {"the wonders", true, [](const RunReport& r) { return r.errands.wondersBought > 0 && r.errands.wonderPanels > 0; }},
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
  if (kWholeGame) {
    // As the second street stood the last minute the player was there (the map takes it back to
    // the first street now and then).
    const Figures* last = nullptr;
    for (const Figures& f : report.minutes)
      if (f.sceneId == 2) last = &f;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->padsOnOffer, 0) << "the second street is not bought out at minute " << last->minute << ": "
                                    << last->streets.at(2).padsBought << " pads bought";
  }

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

  for (const Activity& a : kActivities) {
    if (!kWholeGame && a.late) continue;
    EXPECT_TRUE(a.ran(report)) << a.name << " never ran";
  }
}

#ifdef LADLE_SANITIZED
INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(3u, 11u));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Range(1u, 11u));
#endif

}  // namespace
}  // namespace autoplay
