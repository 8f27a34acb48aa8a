#pragma once
// A profile on a real store file in a temp folder, on a small engine with the event service, with
// a host that records what the profile asked of the rest of the game and a recorder of every game
// event. Restart() closes the store and starts again on the same file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/temp_dir.h"
#include "framework/event/event_component.h"
#include "game/data/table_test_util.h"
#include "game/frame/game_event_base.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"

namespace game::testing_support {

struct RecordingHost : ProfileHost {
  struct Newbie {
    int step, cash, sceneId;
    float seconds;
  };
  struct CashChange {
    int sceneId, cash, num;
    CostType type;
    int debug;
  };
  int running = 1;
  int sceneId = 1;
  float seconds = 0;
  float sceneSeconds = 0;
  std::vector<Newbie> newbie;
  std::vector<CashChange> cashChanges;
  std::vector<int> languages;
  int softImpacts = 0;

  int RunningVersionCode() override { return running; }
  int CurrentGameSceneId() override { return sceneId; }
  float GameTimeSeconds() override { return seconds; }
  float SceneTimeSeconds() override { return sceneSeconds; }
  void SendNewbieGuide(int step, int cash, int scene, float secs) override {
    newbie.push_back({step, cash, scene, secs});
  }
  void SendCashChange(int scene, int cash, int num, CostType type, int debug) override {
    cashChanges.push_back({scene, cash, num, type, debug});
  }
  void SoftImpact() override { ++softImpacts; }
  void SetFrameworkLanguage(int language) override { languages.push_back(language); }
  void ClearRecords() {
    newbie.clear();
    cashChanges.clear();
    languages.clear();
    softImpacts = 0;
  }
};

// An engine whose framework root has the event service, reachable through GameEntry::Event(),
// and a recorder of every game event delivered.
class EventWorld {
 public:
  struct Heard {
    CustomEventType type;
    std::optional<EventParams> params;
  };
  EventWorld();
  ~EventWorld();
  EventWorld(const EventWorld&) = delete;
  EventWorld& operator=(const EventWorld&) = delete;

  // Runs one frame: queued events reach their handlers.
  void Frame();
  // What was delivered so far, of one kind.
  std::vector<Heard> Of(CustomEventType type) const;
  void Clear() { heard.clear(); }

  std::vector<Heard> heard;

 private:
  void OnEvent(const void* sender, const GameEventBase& e);
  engine::Engine engine_;
  fw::EventComponent* events_ = nullptr;
};

// Unlock row: id, scene, kind, targets, next pads, functions, function values.
std::string UnlockLine(int id, int scene, int kind, const std::string& prefab, const std::string& next,
                       const std::string& functions = "", const std::string& values = "");

// Two small scenes. Scene 1 has nine unlock rows, eight of them valid (150 unlocks nothing):
//   101 building 12 -> 102 | 102 buildings 13, 14 -> 103, 104 | 103 staff 5001 and 5002 -> 105
//   104 staff type 4 level -> 105 | 105 building 13 level -> 106, 101 | 106 building 15, opens
//   scene 2 -> 107 | 107 staff 5003 -> 108 | 108 building 16
// Scene 2: 201 building 21 -> 202 | 202 staff 6001. Stage 1 pays a new player 200 and starts at
// 101, stage 2 at 201. Buildings 12 and 13 and staff types 1 and 4 have three levels in scene 1.
// Tutorial points: 1 at (1.5, 0, -2); 2 is broken.
class ProgressTablesFixture {
 public:
  ProgressTablesFixture();
  ~ProgressTablesFixture();
  ProgressTablesFixture(const ProgressTablesFixture&) = delete;
  ProgressTablesFixture& operator=(const ProgressTablesFixture&) = delete;

 private:
  game::testing::Tables tables_;
};

class ProfileOnDisk {
 public:
  ProfileOnDisk() : path_(dir_.File("settings.db")) { Open(); }
  // The profile reads the store this object owns; both close together.
  ~ProfileOnDisk() { Close(); }

  // A fresh process' view of the same file: new store, new profile (not yet Init).
  void Open() {
    Global::ResetForTests();
    store_.reset();
    engine::StoreOpenResult opened = engine::SettingsStore::Open(path_);
    store_ = std::move(opened.store);
    Global::Instance().Link(store_.get(), &host);
  }
  Global::InitResult Restart() {
    Open();
    return Global::Instance().Init();
  }
  Global& profile() { return Global::Instance(); }
  engine::SettingsStore& store() { return *store_; }
  bool IsOpen() const { return store_ != nullptr; }
  const std::string& path() const { return path_; }
  void Close() {
    Global::ResetForTests();
    store_.reset();
  }
  void ClearRecords() {
    host.ClearRecords();
    world.Clear();
  }

  EventWorld world;
  RecordingHost host;

 private:
  ProgressTablesFixture tables_;
  ::testing_support::TempDir dir_;
  std::string path_;
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace game::testing_support
