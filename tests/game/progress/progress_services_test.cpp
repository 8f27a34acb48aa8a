/*
 * Boots the whole application and checks that the profile, the unlock progress and the analytics
 * are wired to the real store and host. The first tests prepare or inspect settings.db between
 * runs, with each application or store confined to its own scope so that one holder is gone before
 * the next opens the file. The last test installs the progress services without an application,
 * which leaves the profile without a store, and expects start-up to be reported as failed.
 */
#include "game/progress/progress_services.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/store/temp_dir.h"
#include "framework/data_table/data_table_service.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

void ResetStartup() {
}

// Boots the game on the shipped content with the store in `dataDir`; the scene is entered with
// the unlock progress the profile's services made.
struct Booted {
  // The constructor cannot stop a test by itself, so the outcome goes into `ok`, which has to be
  // asserted before CurrentGame is used. A failed Boot skips the run.
  explicit Booted(const std::string& dataDir) {
    ResetStartup();
    ApplicationOptions o;
    o.dataDir = dataDir;
    app = std::make_unique<Application>(o);
    ok = app->Boot() && app->RunUntilGameStarts(300);
  }
  ~Booted() {
    app.reset();
    ResetStartup();
  }
  std::unique_ptr<Application> app;
  bool ok = false;
};

// Passes on the store alone and drops the rest of the open result, so a caller that needs to know
// about a failure tests the pointer.
std::unique_ptr<engine::SettingsStore> OpenStore(const std::string& path) {
  return std::move(engine::SettingsStore::Open(path).store);
}

TEST(ProgressServices, TheGameStartsOnTheStoredProfile) {
  ::testing_support::TempDir dir;
  const std::string db = dir.File("settings.db");
  {
    Booted first(dir.Path().string());
    ASSERT_TRUE(first.ok) << StartupFailure::Message();
    Game* game = first.app->CurrentGame();
    ASSERT_NE(game->CurrentLockingData, nullptr);
    EXPECT_EQ(game->CurrentLockingData->stageID, 1);
    EXPECT_EQ(game->CurrentLockingData->PaidInto(1001), 0);  // the shipped first pad
    EXPECT_EQ(Global::Instance().Cash(), 60);                // the shipped stage 1 reward
  }
  {
    auto store = OpenStore(db);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Pelmora.UnlockScene", ""), "[1]");
    EXPECT_EQ(store->GetInt("Pelmora.Version", 0), 1);
    store->SetInt("Pelmora.GuideStape", 10);
    store->SetInt("Pelmora.Cash", 777);
    // Both values differ from what a new profile gets (cash 60, nothing paid into 1001), so the
    // second start can pass only by reading the file.
    store->SetString("LockingData1", "{\"UnlockedList\":[1001],\"CurrentLockList\":{\"1002\":15}}");
    store->Save();
  }
  {
    Booted second(dir.Path().string());
    ASSERT_TRUE(second.ok) << StartupFailure::Message();
    EXPECT_EQ(Global::Instance().Cash(), 777);
    const LockingData& progress = *second.app->CurrentGame()->CurrentLockingData;
    EXPECT_EQ(progress.UnlockedList, std::vector<int>{1001});
    EXPECT_EQ(progress.PaidInto(1002), 15);
  }
}

TEST(ProgressServices, UnreadableUnlockProgressIsKeptAsideAndTheSceneStartsAfresh) {
  ::testing_support::TempDir dir;
  {
    auto store = OpenStore(dir.File("settings.db"));
    store->SetInt("Pelmora.GuideStape", 10);
    // The text breaks off in the middle of the array and cannot be parsed. Start-up must still
    // succeed with an empty list, and the broken text must be found unchanged under the .bak key.
    store->SetString("LockingData1", "{\"UnlockedList\":[1001,");
    store->Save();
  }
  Booted booted(dir.Path().string());
  ASSERT_TRUE(booted.ok) << StartupFailure::Message();
  EXPECT_TRUE(booted.app->CurrentGame()->CurrentLockingData->UnlockedList.empty());
  EXPECT_EQ(Global::Instance().GetStringCache("LockingData1.bak", ""), "{\"UnlockedList\":[1001,");
}

TEST(ProgressServices, VersionAndAnalyticsGoThroughTheAdvertObject) {
  ResetStartup();
  ApplicationOptions o;
  o.inMemoryStore = true;
  Application app(o);
  ASSERT_TRUE(app.Boot());
  engine::ScriptedHost host(app.Engine().hostInbox());
  app.Engine().SetHost(&host);
  // Locals are destroyed in reverse order: this guard goes first and takes the host out of the
  // engine while both still exist, then the host goes, then the application.
  struct Unhook {
    Application& app;
    ~Unhook() { app.Engine().SetHost(nullptr); }
  } unhook{app};
  // The answer has to be in place before the run below, during which the profile takes its version
  // from the host.
  host.AnswerInt("GetVersionCode", 7);
  ASSERT_TRUE(app.RunUntilGameStarts(300)) << StartupFailure::Message();
  EXPECT_EQ(Global::Instance().LocalGameVersion(), 7);
  EXPECT_EQ(Global::Instance().GetIntCache("Pelmora.Version", 0), 7);

  // Start-up makes host calls of its own, so only those recorded after this point are examined.
  const size_t before = host.Journal().size();
  Global::Instance().AddCash(5, CostType::CT_TAX);
  std::vector<engine::json::Json> sent;
  for (size_t i = before; i < host.Journal().size(); ++i) {
    const engine::HostCall& call = host.Journal()[i];
    if (call.method == engine::ScriptedHost::kAnalyticsMethod) sent.push_back(engine::json::Json::parse(call.args.at(0)));
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["eventId"], "NewbieGuide");
  EXPECT_EQ(sent[0]["step"], "11");
  // The guide event carries the cash from before the payment, 60, and the cash event the total
  // after it, 65. All these values travel as strings.
  EXPECT_EQ(sent[0]["totalGold"], "60");
  EXPECT_EQ(sent[1]["eventId"], "CashChanged");
  EXPECT_EQ(sent[1]["totalGold"], "65");
  EXPECT_EQ(sent[1]["num"], "5");
  EXPECT_EQ(sent[1]["reason"], "10002");
  ResetStartup();
}

TEST(ProgressServices, ProfileWithoutAStoreStopsStartUp) {
  ResetStartup();
  fw::DataTableService tables;
  InstallProgressServices(tables);
  ASSERT_NE(GameServices::Current().profile, nullptr);
  GameServices::Current().profile->Init();
  EXPECT_TRUE(StartupFailure::HasFailed());
  EXPECT_NE(StartupFailure::Message().find("cannot be read"), std::string::npos) << StartupFailure::Message();
  // The services are taken down while the local table service they were installed with still
  // exists.
  UninstallProgressServices();
  EXPECT_EQ(GameServices::Current().profile, nullptr);
  ResetStartup();
}

}  // namespace
}  // namespace game
