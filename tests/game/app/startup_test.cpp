/*
 * Boots the application on a private copy of the content and steps it frame by frame until the
 * game runs or start-up stops. The fixture copies the content folder and adds small prefab
 * templates; BootWithTables then puts an in-memory table service in place after Boot and before
 * the first frame, so a test chooses the rows and the loads that fail. Preload asks for tables,
 * their answers come back as events in a later frame, and the rows name further templates to load.
 * Other tests run the headless entry point for its exit code and check the shared materials.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "framework/core/content_root.h"
#include "framework/core/framework.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"
#include "framework/procedure/procedure_component.h"
#include "game/app/application.h"
#include "game/frame/constant_component.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Design tables answered from memory: each load succeeds (or fails) one frame after it is asked,
// reported through the event service as the real table service does.
class FakeTables : public fw::ServiceComponent, public fw::DataTableHook {
 public:
  // Table name to its rows, each row a map from column name to cell text.
  std::map<std::string, std::vector<std::map<std::string, std::string>>> rows;
  // Names of tables whose load is answered with a failure event; a name has to be in here before
  // its load is answered.
  std::set<std::string> failing;

  // Only notes the request and the frame it came in; Update answers it later. The path is never
  // opened, just handed back in the event.
  void LoadDataTable(const std::string& tableName, const std::string& assetPath, std::any userData) override {
    pending_.push_back({tableName, assetPath, std::move(userData), engine::Time::frameCount()});
  }
  // Returns one flat list, row after row, with the columns in the order asked: ItemBase asked for
  // Prefab gives Cash, Fish, Fish. A column the row lacks becomes an empty string, so each row
  // still takes up as many entries as there are columns. An unknown table gives an empty list.
  std::vector<std::string> RowCells(const std::string& table, const std::vector<std::string>& columns) const override {
    std::vector<std::string> out;
    auto it = rows.find(table);
    if (it == rows.end()) return out;
    for (auto& row : it->second)
      for (auto& c : columns) out.push_back(row.count(c) ? row.at(c) : "");
    return out;
  }
  // Single cells are not served: each lookup misses and leaves the out string as it was.
  bool TryGetCell(const std::string&, int, const std::string&, std::string&) const override { return false; }

  void Update(double, double) override {
    auto* events = fw::Framework::Get<fw::EventComponent>();
    std::vector<Load> later;
    for (auto& l : pending_) {
      // A load asked for in frame 10 is held while the count is still 10 and answered in the
      // update of frame 11, so a caller never gets its answer within the frame of its request.
      if (l.frame >= engine::Time::frameCount()) {
        later.push_back(l);
        continue;
      }
      if (failing.count(l.table)) {
        // The event is taken from the reference pool and moved into Fire, so it must not be
        // touched after that call.
        auto e = fw::ReferencePool::Acquire<fw::LoadDataTableFailureEventArgs>();
        e->tableName = l.table;
        e->assetPath = l.path;
        e->errorMessage = "row 3: bad int";
        e->userData = l.userData;
        events->Fire(this, std::move(e));
      } else {
        auto e = fw::ReferencePool::Acquire<fw::LoadDataTableSuccessEventArgs>();
        e->tableName = l.table;
        e->assetPath = l.path;
        e->userData = l.userData;
        events->Fire(this, std::move(e));
      }
    }
    // Only the held loads stay queued, which keeps an answered one from being reported twice.
    pending_ = later;
  }

 private:
  struct Load {
    std::string table, path;
    std::any userData;
    uint64_t frame;
  };
  std::vector<Load> pending_;
};

struct StartupTest : ::testing::Test {
  // Read while the fixture is built, before a test points the content root elsewhere, so that
  // TearDown can put it back for the tests that follow in this process.
  std::string previousRoot = fw::ContentRoot();
  fs::path content;

  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // break and add files in this copy, so the source tree stays untouched.
    content = fs::path(::testing::TempDir()) / ("ladle_startup_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(content);
    fs::copy(fs::path(LADLE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    for (const char* t : {"Items/Cash", "Items/Fish", "Characters/Chef", "Kitchen_1", "Chair_1"}) WriteTemplate(t);
  }
  void TearDown() override {
    fw::SetContentRoot(previousRoot);
    fs::remove_all(content);
  }
  // Turns "Items/Cash" into Assets/GameAssets/Prefabs/Items/Cash.json holding the name Cash, since
  // stem() drops both folder and extension. The stream is a temporary, so the file is written and
  // closed when the statement ends.
  void WriteTemplate(const std::string& rel) {
    fs::path p = content / "Assets/GameAssets/Prefabs" / (rel + ".json");
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "{\"name\": \"" << p.stem().string() << "\"}\n";
  }

  std::unique_ptr<Application> app;
  // Borrowed from the object it is a component of, and set anew by each BootWithTables.
  FakeTables* tables = nullptr;

  void BootWithTables() {
    ApplicationOptions o;
    o.contentRoot = content.string();
    o.inMemoryStore = true;
    app = std::make_unique<Application>(o);
    ASSERT_TRUE(app->Boot()) << app->Error();
    engine::GameObject* root = engine::GameObject::Find("GameFramework");
    ASSERT_NE(root, nullptr);
    tables = root->AddComponent<FakeTables>();
    // Has to happen before the first frame, so that preload asks this service and not the one Boot
    // set up.
    GameEntry::SetDataTable(tables);
    // The repeats are deliberate: these tables hold eight names but only five different templates
    // (Cash, Fish, Chef, Kitchen_1, Chair_1), which is the 5 in the pool count further down.
    tables->rows["ItemBase"] = {{{"Prefab", "Cash"}}, {{"Prefab", "Fish"}}, {{"Prefab", "Fish"}}};
    tables->rows["CharacterPrefab"] = {{{"Prefab", "Chef"}}};
    tables->rows["BuildUpgradeBase"] = {{{"BuildPrefabs", "Kitchen_1"}, {"ChairPrefabs", "Chair_1"}},
                                        {{"BuildPrefabs", "Kitchen_1"}, {"ChairPrefabs", "Chair_1"}}};
  }

  // Gives an empty string when there is no procedure service, no current procedure or one of
  // another type, since dynamic_cast on a null pointer yields null.
  std::string CurrentProcedureName() const {
    auto* p = GameEntry::Procedure();
    auto* cur = p ? p->CurrentProcedure() : nullptr;
    if (dynamic_cast<ProcedureLaunch*>(cur)) return "Launch";
    if (dynamic_cast<ProcedureSplash*>(cur)) return "Splash";
    if (dynamic_cast<ProcedurePreload*>(cur)) return "Preload";
    if (dynamic_cast<ProcedureMain*>(cur)) return "Main";
    return "";
  }
};

// A service made in code, as the form and sound services are.
struct CountingService : fw::Service {
  int updates = 0;
  fw::ServiceOrder Order() const override { return fw::ServiceOrder::UI; }
  void Update(double, double) override { ++updates; }
};

TEST_F(StartupTest, BootsThroughTheFourProceduresIntoTheGame) {
  BootWithTables();
  // The application takes ownership; the raw pointer is kept only to read the counter.
  CountingService* counting = app->AddService(std::make_unique<CountingService>());
  std::vector<std::string> seen;
  // The bound of 30 frames turns a stuck start-up into failed checks below instead of an endless
  // loop.
  for (int i = 0; i < 30 && !app->CurrentGame(); ++i) {
    app->Frame();
    std::string name = CurrentProcedureName();
    // Adds a name only when it changes, so a procedure that lasts several frames is listed once.
    if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Launch", "Splash", "Preload", "Main"}));
  ASSERT_NE(app->CurrentGame(), nullptr);
  EXPECT_EQ(app->CurrentGame()->SceneId(), 1) << "no profile yet: scene 1";
  EXPECT_FALSE(StartupFailure::HasFailed()) << StartupFailure::Message();
  // Added before the first frame, the service must have had exactly one update for each engine
  // frame.
  EXPECT_EQ(counting->updates, static_cast<int>(app->Engine().frameCount()));

  // Every loaded template became one pool of its name, one copy made ahead under "Pool".
  SimplePool& pools = SimplePool::Instance();
  // Two more are the guest-tax layer's bubbles, made by that form when the scene opens it.
  EXPECT_EQ(pools.PoolCount(), 38u + 5u + 2u) << "Fish, Kitchen_1 and Chair_1 are named twice but pooled once";
  EXPECT_NE(pools.GetPool("RichManTax"), nullptr);
  ASSERT_NE(pools.GetPool("Cash"), nullptr);
  EXPECT_EQ(pools.GetPool("Cash")->MaxSize(), 100);
  EXPECT_EQ(pools.GetPool("FishCar")->MaxSize(), 20);
  EXPECT_EQ(pools.GetPool("Chef")->MaxSize(), 20);
  // Has to be read before the Spawn below, which takes a copy out of the pool.
  EXPECT_EQ(pools.GetPool("Fish")->IdleCount(), 1u);
  engine::GameObject* copy = pools.GetPool("Fish")->Spawn(true);
  ASSERT_NE(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->transform().parent()->gameObject().name(), "Pool");

  // The accessors and the editor records are in place.
  ASSERT_NE(GameEntry::Constant(), nullptr);
  EXPECT_FLOAT_EQ(GameEntry::Constant()->constantData.EatSpeed, 2);
  EXPECT_EQ(GameEntry::Network(), nullptr);
  EXPECT_NE(GameEntry::Event(), nullptr);
  EXPECT_EQ(GameEntry::DataTable(), tables);
  EXPECT_NE(GameEntry::UI(), nullptr);
  EXPECT_NE(GameEntry::Sound(), nullptr);
  EXPECT_NE(GameEntry::Localization(), nullptr);

  // Quitting leaves the main procedure, which stops the game.
  Game* game = app->CurrentGame();
  app->Quit();
  EXPECT_TRUE(game->IsStop);
  EXPECT_EQ(game->GetScene(), nullptr);
}

TEST_F(StartupTest, PreloadWaitsForTemplatesTheTablesAskedFor) {
  BootWithTables();
  const std::string itemTable = "Assets/GameAssets/Configs/Tables/ItemBase.txt";
  // Loop index of the frame in which the ItemBase flag was first seen true; -1 until then.
  int tablesDoneFrame = -1;
  bool checkedNext = false;
  for (int i = 0; i < 30 && !app->CurrentGame(); ++i) {
    app->Frame();
    auto* preload = GameEntry::Procedure()->GetProcedure<ProcedurePreload>();
    const auto& flags = preload->LoadedFlags();
    if (tablesDoneFrame < 0 && flags.count(itemTable) && flags.at(itemTable)) {
      tablesDoneFrame = i;
      EXPECT_EQ(CurrentProcedureName(), "Preload");
      // The row's template must be in the flag map, still false, in the same frame in which its
      // table turns true. Were it added later, all flags could read true for a moment and preload
      // would move on too early.
      ASSERT_TRUE(flags.count("Cash"));
      EXPECT_FALSE(flags.at("Cash")) << "asked in the table's own callback, still loading";
    } else if (tablesDoneFrame >= 0 && i == tablesDoneFrame + 1) {
      EXPECT_EQ(CurrentProcedureName(), "Main") << "the first update after the last success";
      checkedNext = true;
    }
  }
  // Fails if the loop ran out before the frame after the table's success was ever looked at.
  EXPECT_TRUE(checkedNext);
  EXPECT_NE(app->CurrentGame(), nullptr);
}

TEST_F(StartupTest, AFailedLoadStopsStartUpNamingPathAndReason) {
  struct Case {
    const char* name;
    bool missingTemplate;
    const char* wantPath;
    const char* wantReason;
  };
  const Case cases[] = {
      {"template a row names is missing", true, "Assets/GameAssets/Prefabs/Items/Ghost.json", "cannot be opened"},
      {"table fails to load", false, "Assets/GameAssets/Configs/Tables/Cloth.txt", "row 3: bad int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootWithTables();
    // No file is written for Ghost, so its load fails on opening; the other case leaves the
    // templates alone and makes a table answer with an error.
    if (c.missingTemplate) tables->rows["ItemBase"].push_back({{"Prefab", "Ghost"}});
    else tables->failing.insert("Cloth");
    EXPECT_FALSE(app->RunUntilGameStarts(60));
    EXPECT_TRUE(StartupFailure::HasFailed());
    EXPECT_NE(StartupFailure::Message().find(c.wantPath), std::string::npos) << StartupFailure::Message();
    EXPECT_NE(StartupFailure::Message().find(c.wantReason), std::string::npos) << StartupFailure::Message();
    EXPECT_EQ(CurrentProcedureName(), "Preload");
    // Frees this application before the next case boots. Assigning over it would build the new one
    // while the old one still lived.
    app.reset();
  }
}

TEST_F(StartupTest, HeadlessRunOnTheShippedContent) {
  ApplicationOptions o;
  // contentRoot is left at its default, so this run does not name the fixture's copy with its
  // added templates.
  o.inMemoryStore = true;
  o.maxFrames = 120;
  engine::LogCapture capture;
  EXPECT_EQ(RunHeadless(o), 0);
  EXPECT_TRUE(capture.Contains("game started in scene 1"));
  EXPECT_FALSE(capture.Contains("start-up stopped"));
}

TEST_F(StartupTest, HeadlessRunWithABrokenTableExitsNonZero) {
  // Appends a row whose number cannot be parsed, in the copied table only. The temporary stream
  // closes the file at the end of the statement, before the run reads it.
  std::ofstream(content / "Assets/GameAssets/Configs/Tables/Const.txt", std::ios::app) << "\tnot-a-number\t1\n";
  ApplicationOptions o;
  o.contentRoot = content.string();
  o.inMemoryStore = true;
  o.maxFrames = 120;
  engine::LogCapture capture;
  EXPECT_EQ(RunHeadless(o), 1);
  EXPECT_TRUE(capture.Contains("start-up stopped: design table 'Assets/GameAssets/Configs/Tables/Const.txt'"));
}

// Renderers, colour modifiers and day and night all read the shared materials, so they are there
// before the first scene; a broken file is named and the others still load.
TEST_F(StartupTest, BootLoadsTheSharedMaterialsAndNamesABrokenOne) {
  // The library is shared by the whole process; without this, a material left from an earlier test
  // could satisfy the lookups below.
  engine::MaterialLibrary::Instance().Clear();
  // The JSON stops before the value, so it cannot be parsed.
  std::ofstream(content / engine::MaterialLibrary::kFolder / "Zz_Broken.json") << "{\"name\": ";
  ApplicationOptions o;
  o.contentRoot = content.string();
  o.inMemoryStore = true;
  engine::LogCapture capture;
  app = std::make_unique<Application>(o);
  ASSERT_TRUE(app->Boot()) << app->Error();
  const engine::Material* ground = engine::MaterialLibrary::Instance().Find("World_Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->properties.FindColor("_MainColor"), nullptr);
  EXPECT_TRUE(capture.Contains("Zz_Broken.json")) << "the broken file is named";
  EXPECT_EQ(engine::MaterialLibrary::Instance().Find("Zz_Broken"), nullptr);
  app.reset();
  // Emptied once the application is gone, so later tests do not find materials loaded here.
  engine::MaterialLibrary::Instance().Clear();
}

}  // namespace
