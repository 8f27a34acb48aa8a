// The seaside scene and the shipped tables: the stage rows' play lists are sound, and scene 2 runs
// its day-and-night clock and lights headless with its plays bound from the stage row.
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/physics/collider.h"
#include "engine/registry.h"
#include "engine/render/light.h"
#include "engine/scene_file.h"
#include "framework/data_table/data_table_service.h"
#include "game/characters/material_color_modifier.h"
#include "game/data/data_tables.h"
#include "game/data/field_values.h"
#include "game/frame/asset_utility.h"
#include "game/app/service_adapters.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/app/register_game.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/light_area.h"

using namespace game;

namespace {

// Runs the shipped tables and scene files through the play manager without a window. SetUp loads
// the tables from the content folder and puts them behind the game's lookups; each test then
// replaces the links it needs and calls Init, LoadSceneSucced, Update and Shut in the order of a
// real visit. Bought unlocks reach the manager through a link, so a test decides what is owned
// without a running shop. Engine, services and links are shared state that the fixture prepares
// before each test.
const std::string kContent = LADLE_SOURCE_DIR "/content";

// Extends the headless frame with the real tables, which take the place of its small table of
// constants.
struct SeasideScene : game::testing::HeadlessFrame {
  fw::DataTableService tables;
  // Declared after `tables`, so it is destroyed first and does not outlive the service it reads
  // from.
  std::unique_ptr<DataTableAdapter> adapter;

  void SetUp() override {
    // The base set-up comes first, since it creates the engine objects and installs its own
    // constants, which are replaced further down.
    HeadlessFrame::SetUp();
    RegisterAllComponents();  // as start-up does, so the scene file loads as in the game
    RegisterDataRowTypes(tables);
    engine::MainThreadQueue queue;
    tables.SetTextReader(fw::MakeContentTextReader(kContent, fw::DeferTo(queue)));
    for (const StartupDataTable& t : kStartupDataTables) tables.LoadDataTable(t.name, DataTableAssetPath(t.name), nullptr);
    // Loading hands its work to the queue, so the tables have their rows only after this call. It
    // must also happen while the local queue still exists.
    queue.Drain();
    adapter = std::make_unique<DataTableAdapter>(tables);
    GameEntry::SetDataTable(adapter.get());  // the shipped constants
    GamePlayLinks::Current().UseTables(tables);
  }
  void TearDown() override {
    HeadlessFrame::TearDown();
  }
};

// Checks the play list of each stage row. Scene 2's "1|2|4|5|6|7|8|9|10", for example, splits into
// nine ids, each of which must be a number, appear once and have a special-play row.
TEST_F(SeasideScene, EveryStageRowListsKnownPlaysOnce) {
  const auto* stages = tables.GetDataTable<TBStageBase>();
  const auto* plays = tables.GetDataTable<TBSpecialPlay>();
  ASSERT_TRUE(stages && plays);
  ASSERT_GT(stages->Count(), 0u);
  for (const TBStageBase& row : stages->GetAllRows()) {
    SCOPED_TRACE(row.Id);
    std::vector<std::string_view> items = SplitList(row.SpecialPlay);
    std::set<int> seen;
    EXPECT_FALSE(row.SpecialPlay.empty());
    for (std::string_view item : items) {
      std::optional<int32_t> id = ParseIntText(item);
      // Stops the test here, as the lines below read the id out of the optional.
      ASSERT_TRUE(id) << "'" << item << "' is not a play id";
      EXPECT_TRUE(seen.insert(*id).second) << "play " << *id << " listed twice";
      EXPECT_NE(plays->GetRow(*id), nullptr) << "play " << *id << " has no row";
    }
  }
}

TEST_F(SeasideScene, SceneTwoRunsItsDayAndNightHeadless) {
  const TBStageBase* stage = tables.GetDataTable<TBStageBase>()->GetRow(2);
  ASSERT_NE(stage, nullptr);
  std::string error;
  int id = engine::SceneLoader::LoadSceneFile(engine, kContent + "/" + AssetUtility::GetSceneAsset(stage->SceneID), false,
                                              error);
  ASSERT_NE(id, 0) << error;
  for (const char* tag : {"SceneRoot", "World", "WaitArea"}) EXPECT_NE(engine::GameObject::FindWithTag(tag), nullptr) << tag;
  engine::Transform* root = &engine::GameObject::FindWithTag("SceneRoot")->transform();
  for (const char* play : {"Bucket", "SunBath", "Firework", "Stage", "wonders/Wonder", "MeatShop/BeefShop",
                           "ChickenShop/ChickenMeatShop"}) {
    ASSERT_NE(root->Find(play), nullptr) << play;
    // Checked before the manager runs, so that the stage found active further down was shown by
    // the manager and not by the scene file.
    EXPECT_FALSE(root->Find(play)->gameObject().activeInHierarchy()) << play << " stays hidden until its play opens";
  }
  ASSERT_GE(engine::GameObject::FindGameObjectsWithTag("FakeLight").size(), 1u);
  for (auto* lamp : engine::GameObject::FindGameObjectsWithTag("FakeLight")) EXPECT_GE(lamp->transform().childCount(), 1);
  for (auto* area : engine::GameObject::FindGameObjectsWithTag("LightArea")) {
    EXPECT_NE(area->GetComponent<LightArea>(), nullptr);
    EXPECT_NE(area->GetComponent<engine::Collider>(), nullptr);
  }
  auto* light = engine::GameObject::Find("Directional Light")->GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);

  Listen(CustomEventType::DayAndNightIsInit);
  Listen(CustomEventType::DayAndNightSwitch);
  // Has to be set before Init, which works out the unlocked plays from this list; they can be
  // asked for before the scene objects are handed over.
  GamePlayLinks::Current().boughtUnlocks = [] { return std::vector<int>{2001, 2002, 2007}; };
  GamePlayManager& gpm = GamePlayManager::Instance();
  gpm.Init(2);
  EXPECT_TRUE(gpm.IsDayAndNightEnable);
  EXPECT_TRUE(gpm.IsPlayUnlock(8));
  EXPECT_TRUE(gpm.IsPlayUnlock(6));
  EXPECT_FALSE(gpm.IsPlayUnlock(4));
  gpm.LoadSceneSucced(root);
  EXPECT_TRUE(root->Find("Stage")->gameObject().activeSelf()) << "the bought stage is shown";
  ASSERT_NE(gpm.FishCarRoot.Get(), nullptr);
  EXPECT_EQ(gpm.FishCarRoot->childCount(), 4);

  auto& dn = DayAndNightController::Instance();
  // Half a day is 12 h = 43200 s of game time in 300 real seconds, and 43200 / 300 = 144.
  EXPECT_EQ(dn.Factor(), 144);
  // From 07:00, 0.6 s * 144 = 86 game seconds, so the clock reads 07:01.
  Frames(0.6f, 0.1f, [&](float d) { gpm.Update(d, d); });
  EXPECT_EQ(eventLog.Count(CustomEventType::DayAndNightIsInit), 1);
  EXPECT_EQ(dn.FakeLightCount(), engine::GameObject::FindGameObjectsWithTag("FakeLight").size());
  EXPECT_EQ(dn.ModifierCount(), 1u);
  EXPECT_TRUE(dn.IsLightOff) << "07:00 is after the lamps go off";
  EXPECT_EQ(dn.GetStringTime(), "07:01");
  // Now 310.6 s have passed in all, about 12.4 game hours, which makes it roughly 19:25: after the
  // lamps' 18:00 and after dusk ends at 19:00, with one switch from day to night.
  Frames(310, 0.25f, [&](float d) { gpm.Update(d, d); });
  EXPECT_FALSE(dn.IsDay);
  EXPECT_EQ(eventLog.Count(CustomEventType::DayAndNightSwitch), 1);
  EXPECT_FALSE(dn.IsLightOff) << "lamps on since 18:00";
  EXPECT_NEAR(light->color.g, DayAndNightController::NightColor.g, 5e-3) << "dusk has blended into the night";
  gpm.Shut();
  // A timer left over would go on firing after the scene is gone, so shutting down has to remove
  // them all.
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
}

}  // namespace

namespace {

// Follows the unlock flags through two visits. The bought list stays the same throughout, so
// changes in the flags come from the calls made here.
TEST_F(SeasideScene, SceneOneEntersWithItsPlaysAndLatchesFromTheBoughtPads) {
  std::vector<int> bought = {1001, 1013, 1014};
  std::vector<std::string> thief;
  auto& links = GamePlayLinks::Current();
  links.boughtUnlocks = [&] { return bought; };
  // Joins the three arguments into one list of texts, so a single comparison covers them and an
  // empty list means that Init never called the link.
  links.setThiefSpawnInfo = [&](const std::string& f, const std::string& p, int t) {
    thief = {f, p, std::to_string(t)};
  };
  GamePlayManager& gpm = GamePlayManager::Instance();
  gpm.Init(1);
  ASSERT_EQ(gpm.PlayTable().size(), 1u);
  EXPECT_EQ(gpm.PlayTable()[0].first, 3) << "the first street offers the rich man";
  EXPECT_TRUE(gpm.IsPlayUnlock(3));
  EXPECT_TRUE(gpm.IsThielfBuildingUnlock);
  EXPECT_FALSE(gpm.IsBigEaterUnlock);
  EXPECT_FALSE(gpm.IsDayAndNightEnable);
  EXPECT_EQ(thief, (std::vector<std::string>{"ThiefPoint01|ThiefPoint02", "6|4", "19001"}));
  // 1019 is not in the bought list: the flag turns on from the id passed in, as when a pad is
  // bought during play.
  gpm.CheckPlayUnlock(1019);
  EXPECT_TRUE(gpm.IsBigEaterUnlock);
  gpm.Shut();
  // The second visit starts from its own unlocks, so the thief flag won in scene 1 must not carry
  // over.
  gpm.Init(2);
  EXPECT_EQ(gpm.GrasshopperUnlockId(), 2008) << "the seaside's grasshopper row";
  EXPECT_FALSE(gpm.IsThielfBuildingUnlock) << "scene 2's thief unlock is not bought";
  gpm.Shut();
}

}  // namespace

namespace {

// Installs the game's own links in place of the hand-made ones and checks that each reaches its
// source: a table row, the stored profile or the running game.
TEST_F(SeasideScene, InstalledLinksReadTheTablesTheProfileAndTheRunningGame) {
  InstallGamePlayLinks(tables);
  auto& links = GamePlayLinks::Current();
  ASSERT_NE(links.stageRow(2), nullptr);
  EXPECT_EQ(links.stageRow(2)->SpecialPlay, "1|2|4|5|6|7|8|9|10");
  EXPECT_EQ(links.locusOfScene(2)->StartupID, 2008);
  // The capture starts before the call, as the log line is written while the link runs.
  engine::LogCapture log;
  EXPECT_TRUE(links.boughtUnlocks().empty()) << "no game is running here";
  EXPECT_TRUE(log.Contains("no unlock progress"));
  // Starting from false makes sure that the true read back comes from the link. The store is then
  // asked with false as the default, so a value that was never written would fail as well.
  Global::Instance().SetFirstMakeWine(false);
  links.setFirstMakeWine(true);
  EXPECT_TRUE(Global::Instance().FirstMakeWine());
  EXPECT_TRUE(Store().GetBool("Pelmora.FirstMakeWine", false)) << "stored at once";
}

}  // namespace
