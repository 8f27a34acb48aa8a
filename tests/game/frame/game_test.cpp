/*
 * Drives a game through start, updates, scene switches, stop and backgrounding, with fakes for the
 * scene, profile, progress store and offline module. The fakes append to one shared log, so
 * comparing that list proves the order of calls across them. SetUp builds the engine objects and
 * framework components first, then hands the fakes to the game through GameServices. Tests that
 * care about one step clear the log just before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "framework/core/framework_root.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/setting/setting_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/timer_manager.h"

using namespace game;

namespace {

using Log = std::vector<std::string>;

struct FakeScene : SceneHost {
  Log* log;
  bool completed = false;
  explicit FakeScene(Log* l) : log(l) {}
  void OnEnter() override { log->push_back("scene.enter " + std::to_string(SceneId)); }
  void OnLeave() override { log->push_back("scene.leave " + std::to_string(SceneId)); }
  void OnBackground() override { log->push_back("scene.background"); }
  void Update(double, double) override { log->push_back("scene.update"); }
  bool IsCompelted() const override { return completed; }
};

struct FakeProfile : IProfile {
  Log* log;
  int scene = 2;
  explicit FakeProfile(Log* l) : log(l) {}
  void Init() override {}
  int CurrentSceneId() const override { return scene; }
  void SetCurrentSceneId(int id) override {
    scene = id;
    log->push_back("profile.scene " + std::to_string(id));
  }
  int Cash() const override { return 0; }
  void SetIdNeedRemoveSetting(bool) override {}
};

// The record type belongs to the progress code; these tests only follow which record the game holds.
struct FakeLockingStore : ILockingDataStore {
  struct Made {
    // Tells how the record came about, such as "new 3" or "read 3"; HowMade finds it again by the
    // record's pointer.
    std::string how;
    std::shared_ptr<LockingData> record;
  };
  Log* log;
  std::vector<Made> made;
  explicit FakeLockingStore(Log* l) : log(l) {}
  std::shared_ptr<LockingData> Record(std::string how) {
    auto anchor = std::make_shared<int>(0);
    // The aliasing constructor shares ownership of the int but holds its address as a LockingData
    // pointer. That gives each record its own non-null identity to compare, yet no LockingData
    // lives there, so the pointer must not be dereferenced.
    std::shared_ptr<LockingData> r(anchor, reinterpret_cast<LockingData*>(anchor.get()));
    made.push_back({std::move(how), r});
    return r;
  }
  std::shared_ptr<LockingData> Create(int sceneId) override {
    log->push_back("locking.new " + std::to_string(sceneId));
    return Record("new " + std::to_string(sceneId));
  }
  std::shared_ptr<LockingData> FromJson(const std::string& text, int sceneId) override {
    log->push_back("locking.read " + text);
    // The text "broken" plays the part of progress that cannot be read. The attempt is logged
    // before the null return, and no entry is added to `made`.
    if (text == "broken") return nullptr;
    return Record("read " + std::to_string(sceneId));
  }
  std::string HowMade(const std::shared_ptr<LockingData>& r) const {
    for (auto& m : made)
      if (m.record == r) return m.how;
    // An empty answer means this store did not make the record, which also covers a null pointer.
    return "";
  }
};

struct FakeOffline : IOfflineModule {
  Log* log;
  double updated = 0;
  explicit FakeOffline(Log* l) : log(l) {}
  void Init() override { log->push_back("offline.init"); }
  void Update(double e, double) override { updated += e; }
  void Save() override { log->push_back("offline.save"); }
  void Shut() override { log->push_back("offline.shut"); }
};

// Member order matters: the fakes take the address of `log`, so it is declared before them, and
// `game` is last so that it is destroyed before the engine and the fakes it uses.
struct GameTest : ::testing::Test {
  Log log;
  FakeScene* scene = nullptr;
  FakeProfile profile{&log};
  FakeLockingStore locking{&log};
  FakeOffline offline{&log};
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  fw::SettingComponent* setting = nullptr;
  engine::GameObject* loading = nullptr;
  Game game;

  void SetUp() override {
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
    setting = root->AddComponent<fw::SettingComponent>();
    root->AddComponent<GameEntry>();
    setting->SetStore(std::move(engine::SettingsStore::Open(":memory:").store));
    GameEntry::InitBuiltinComponents();
    loading = engine::GameObject::Create("EnterGameLoading");
    // Left inactive so that a search by name does not find it; a test that needs the loading
    // screen assigns it to the game by hand.
    loading->SetActive(false);

    auto& s = GameServices::Current();
    // Back to defaults first, so no pointer to a previous test's fakes stays behind in the
    // services this fixture does not fill.
    s = GameServices{};
    s.profile = &profile;
    s.lockingData = &locking;
    s.offline = &offline;
    s.makeScene = [this] {
      auto sc = std::make_unique<FakeScene>(&log);
      // The caller gets ownership and the fixture keeps a plain pointer to steer the fake. After
      // Stop lets the scene go, that pointer must not be used.
      scene = sc.get();
      return sc;
    };
  }

  void OnChangeScene(const void*, const GameEventBase& e) {
    log.push_back("event.ChangeScene " + std::to_string(e.GetStructParam<int>(0)));
  }
};

TEST_F(GameTest, StartEntersTheProfilesScene) {
  game.Start();
  ASSERT_NE(game.GetScene(), nullptr);
  EXPECT_EQ(game.SceneId(), 2);
  EXPECT_FALSE(game.IsStop);
  EXPECT_EQ(game.LoadingForm.Get(), nullptr) << "the inactive loading screen is not found by name";
  // Nothing is stored under LockingData2, so the record is created and not read, and it is made
  // before the scene is entered.
  Log want = {"locking.new 2", "scene.enter 2", "offline.init"};
  EXPECT_EQ(log, want);
  EXPECT_NE(engine::GameObject::Find("IEnumeratorTool"), nullptr);
}

TEST_F(GameTest, UpdateBeforeAndAfterTheSceneHasLoaded) {
  game.EnterScene(1);
  int fired = 0;
  // With these arguments the timer fires once per running update: `fired` is 1 after the first and
  // 2 after the second.
  TimerManager::Instance().AddTimer(0, 0, 0, [&] { ++fired; });
  game.Update(0.5, 0.5);
  EXPECT_DOUBLE_EQ(game.GameTime, 0.5);
  EXPECT_DOUBLE_EQ(game.SceneTime, 0);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(offline.updated, 0.5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "scene.update"), 0);

  // Game time runs from the start, while scene time and scene updates wait for completion. After
  // steps of 0.5 and 0.25 the game stands at 0.75 and the scene at 0.25.
  scene->completed = true;
  game.Update(0.25, 0.25);
  EXPECT_DOUBLE_EQ(game.SceneTime, 0.25);
  EXPECT_EQ(std::count(log.begin(), log.end(), "scene.update"), 1);

  game.IsPause = true;
  game.Update(1, 1);
  EXPECT_DOUBLE_EQ(game.GameTime, 0.75);
  EXPECT_EQ(fired, 2) << "nothing fires while the game is paused";
}

TEST_F(GameTest, SwitchSceneOrder) {
  game.LoadingForm = loading;
  // In a TEST_F body `this` is the generated subclass, while the handler is a member of GameTest;
  // the cast gives both arguments the same class.
  EventExtension::Subscribe(events, CustomEventType::ChangeScene, static_cast<GameTest*>(this),
                            &GameTest::OnChangeScene);
  game.EnterScene(1);
  scene->completed = true;
  game.Update(1, 1);
  // The key is LockingData followed by the scene id, so the switch to scene 3 has text to read and
  // takes the FromJson path.
  setting->Store()->SetString("LockingData3", "{\"stored\":3}");
  log.clear();

  game.SwitchScene(1, true);  // the current scene: ignored
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(loading->activeSelf());

  SceneHost* before = game.GetScene();
  game.SwitchScene(3, true);
  EXPECT_TRUE(loading->activeSelf()) << "loading screen first";
  EXPECT_EQ(game.GetScene(), before) << "one scene object, re-entered";
  EXPECT_DOUBLE_EQ(game.SceneTime, 0);
  // The old scene is saved and left before the profile moves on, and the new record is in place
  // before the scene is entered again.
  Log want = {"offline.save", "scene.leave 1", "profile.scene 3", "locking.read {\"stored\":3}", "scene.enter 3"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(locking.HowMade(game.CurrentLockingData), "read 3");
  engine.Frame(1.0 / 30);
  EXPECT_EQ(log.back(), "event.ChangeScene 3") << "queued after re-entry, delivered in the event pass";
}

TEST_F(GameTest, BrokenStoredProgressStartsAFreshRecordAndKeepsTheText) {
  // FromJson returns null for this text, so the game falls back to Create, which labels the record
  // "new 4". The stored text must survive that fallback.
  setting->Store()->SetString("LockingData4", "broken");
  game.EnterScene(4);
  EXPECT_EQ(locking.HowMade(game.CurrentLockingData), "new 4");
  EXPECT_EQ(setting->Store()->GetString("LockingData4", ""), "broken");
}

TEST_F(GameTest, StopLeavesAndCancels) {
  game.EnterScene(1);
  int fired = 0;
  TimerManager::Instance().AddTimer(0, 0, 0, [&] { ++fired; });
  game.Stop();
  EXPECT_TRUE(game.IsStop);
  EXPECT_EQ(game.GetScene(), nullptr);
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
  EXPECT_EQ(log.back(), "scene.leave 1");
  // The shutdown is looked for anywhere in the log, but leaving the scene is the last entry, so it
  // comes before the leave.
  EXPECT_NE(std::find(log.begin(), log.end(), "offline.shut"), log.end());
  // Updates after Stop do not advance the clock: game time is 0 here, not 1.
  game.Update(1, 1);
  EXPECT_DOUBLE_EQ(game.GameTime, 0);
  log.clear();
  game.SwitchScene(2, false);
  EXPECT_TRUE(log.empty()) << "no scene: ignored";
}

TEST_F(GameTest, GoingToTheBackgroundStoresTheAwardsAndTheScene) {
  game.EnterScene(1);
  log.clear();
  game.OnApplicationPause(true);
  // The offline module saves before the scene hears of the pause.
  EXPECT_EQ(log, (Log{"offline.save", "scene.background"}));
  log.clear();
  game.OnApplicationPause(false);
  game.Stop();
  log.clear();
  game.OnApplicationPause(true);
  EXPECT_TRUE(log.empty()) << "a stopped game has stored everything already";
}

// Holds a single cell, row 16 of column Value in table Const. Other look-ups return false, which
// GetConstValue turns into an empty string.
struct ConstTable : fw::DataTableHook {
  void LoadDataTable(const std::string&, const std::string&, std::any) override {}
  std::vector<std::string> RowCells(const std::string&, const std::vector<std::string>&) const override { return {}; }
  bool TryGetCell(const std::string& table, int rowId, const std::string& column, std::string& out) const override {
    if (table != "Const" || column != "Value" || rowId != 16) return false;
    out = "0.5";
    return true;
  }
};

TEST_F(GameTest, ConstValues) {
  EXPECT_EQ(Game::GetConstValue(16), "") << "no table service";
  ConstTable table;
  GameEntry::SetDataTable(&table);
  EXPECT_EQ(Game::GetConstValue(16), "0.5");
  EXPECT_EQ(Game::GetConstValue(17), "");
  // The table is a local, so the entry has to forget its address before the test returns.
  GameEntry::SetDataTable(nullptr);
}

}  // namespace
