/*
 * Drives pay-to-unlock pads the way the scene would: a pad is initialised from a table row, the
 * player enters, stays for small time steps and leaves, and cash flows into the pad until it is
 * bought. Progress keeps the unlock record and the cash in one store, so a payment can be checked
 * from both sides. What the pad asks of the rest of the game goes through the global UnlockLinks,
 * whose hooks here write into fixture fields. Pad() and Pay() hold the usual sequence, and tests
 * about timing or placement call the pad directly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/core/framework_root.h"
#include "framework/event/event_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/data/stage_rows.h"
#include "game/progress/unlock_module.h"

namespace game {
namespace {

// The scene's record and the profile cash in one store, each paying step one commit.
class Progress : public IUnlockProgress {
 public:
  explicit Progress(engine::SettingsStore& s) : store(s) {}
  // nullopt means the pad is not on offer, while 0 means it is on offer with nothing paid yet.
  std::optional<int> PaidInto(int id) const override {
    auto it = offer.find(id);
    return it == offer.end() ? std::nullopt : std::optional<int>(it->second);
  }
  bool IsBought(int id) const override { return std::find(bought.begin(), bought.end(), id) != bought.end(); }
  void AddUnlock(int id) override { bought.push_back(id); }
  // Sets the paid amount back to 0, so calling this for a pad already on offer would wipe what was
  // paid into it. The reveal test checks that the 40 in pad 9 survives.
  void AddCurrentLock(int id) override { offer[id] = 0, order.push_back(id); }
  void RemoveCurrentLock(int id) override { offer.erase(id); }
  void RemoveCurrentLockBubble(int id) override { bubblesRemoved.push_back(id); }
  void PayStep(int id, int amount, int type) override {
    // Holds the cash and the record together until the end of the function, so they reach the file
    // as one commit although Save() is called inside. Without it a kill between the two writes
    // could take cash that no pad has received.
    engine::SaveBatch batch(store);
    store.SetInt("Cash", store.GetInt("Cash", 0) - amount);
    offer[id] += amount;
    types.push_back(type);
    Save();
  }
  void Save() override {
    // Pads on offer come before the bar as id:paid, bought ones after it. With 50 paid into pad 7
    // and pad 8 bought, the text is "7:50;|8;".
    std::string text;
    for (auto& [id, paid] : offer) text += std::to_string(id) + ":" + std::to_string(paid) + ";";
    text += "|";
    for (int id : bought) text += std::to_string(id) + ";";
    store.SetString("LockingData1", text);
    store.Save();
  }
  engine::SettingsStore& store;
  std::map<int, int> offer;
  std::vector<int> order, bought, bubblesRemoved, types;
};

TBUnlockBase Row(int id, int kind, int cost, std::string prefab = "", std::string next = "") {
  TBUnlockBase r;
  r.Id = id;
  r.UnlockType = kind;
  r.Cost = cost;
  r.UnlockPrefab = std::move(prefab);
  r.NextID = std::move(next);
  return r;
}

class UnlockPadTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(":memory:"); }
  // Can be called again within a test to reopen a file. Progress holds a reference to the store
  // and the links hold a pointer to it, so both are rebuilt each time the store is replaced.
  void Open(const std::string& path) {
    store = engine::SettingsStore::Open(path).store;
    ASSERT_TRUE(store);
    progress = std::make_unique<Progress>(*store);
    auto& l = UnlockLinks::Current();
    l = UnlockLinks{};
    l.store = store.get();
    l.cash = [this] { return store->GetInt("Cash", 0); };
    // Gives null for an id without a row. The pointer stays valid while more rows are added,
    // because std::map does not move its elements.
    l.unlockRow = [this](int id) -> const TBUnlockBase* {
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : &it->second;
    };
    l.setInTrade = [this](bool t) { inTrade = t; };
    l.isCapturing = [] { return false; };
    l.showLockPoint = [this](int id) { placed.push_back(id); };
    l.sceneId = [] { return 1; };
    l.sceneTime = [] { return 77; };
    // The serial is the number of sounds started so far, beginning at 1, so each start has its own
    // serial to be stopped by.
    l.playSound = [this](int id, bool) { sounds.push_back(id); return static_cast<int>(sounds.size()); };
    l.stopSound = [this](int serial) { stopped.push_back(serial); };
    l.rigidHaptic = [this] { ++haptics; };
    l.fire = [this](int id, std::vector<int> p) { events.emplace_back(id, p); };
    l.analytics = [this](const UnlockAnalytics& a) { analytics.push_back(a.name); };
    l.addUnlockedScene = [this](int s) { scenes.push_back(s); };
    l.addNewNpc = [this](int id) { hired.push_back(id); };
  }
  // The hooks capture the fixture, so they are dropped before its members are destroyed.
  void TearDown() override { UnlockLinks::Current() = UnlockLinks{}; }

  UnLockModule* Pad(const TBUnlockBase& row, int paid = 0, bool withCanvas = false) {
    auto* go = engine::GameObject::Create("UnlockPoint");
    // The children have to exist before Init, which looks for them by name to show the label, the
    // level group and its icon.
    if (withCanvas) {
      auto* canvas = engine::GameObject::Create("TipsCanvas", &go->transform());
      engine::GameObject::Create("Normal", &canvas->transform());
      engine::GameObject::Create("NameText", &canvas->transform());
      auto* group = engine::GameObject::Create("LvUp", &canvas->transform());
      engine::GameObject::Create("Icon", &group->transform())->AddComponent<engine::Image>();
    }
    auto* pad = go->AddComponent<UnLockModule>();
    // The record gets the same paid amount as the pad, since PayStep adds to the record and the
    // two would otherwise disagree from the start.
    progress->offer[row.Id] = paid;
    pad->Init(*progress, row, paid);
    pad->Tick(0.5f);  // placed a while ago
    return pad;
  }
  // Stands through the 1 s wait; returns the pays of the following steps until bought or `max`.
  std::vector<int> Pay(UnLockModule* pad, int max = 100) {
    pad->PlayerEnter();
    for (int i = 0; i < 50; ++i) pad->PlayerStay(0.02f);
    std::vector<int> pays;
    // Ends when the pad is bought, which clears isInit, when `max` payments are made, or when a
    // step takes nothing because the cash has run out.
    for (int i = 0; i < max && pad->isInit; ++i) {
      const int before = pad->currentMoney;
      pad->PlayerStay(0.02f);
      if (pad->currentMoney == before) break;
      pays.push_back(pad->currentMoney - before);
    }
    return pays;
  }
  void Cash(int c) { store->SetInt("Cash", c); }

  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<Progress> progress;
  std::map<int, TBUnlockBase> rows;
  bool inTrade = false;
  std::vector<int> placed, sounds, stopped, scenes, hired;
  int haptics = 0;
  std::vector<std::pair<int, std::vector<int>>> events;
  std::vector<std::string> analytics;
};

TEST_F(UnlockPadTest, PaymentTable) {
  struct Case {
    int price, paid, cash;
    std::vector<int> pays;
    bool bought;
  };
  // A step is a twentieth of the full price, rounded up, and limited by the cash and by what is
  // still missing. For 1010 that is 51: nineteen steps make 969 and the last one pays the
  // remaining 41. With 600 of 1000 already paid the step is still 50, so eight steps are left.
  std::vector<int> fifty20(20, 50), fifty8(8, 50), fiftyOne(19, 51);
  fiftyOne.push_back(41);
  const Case cases[] = {
      {1000, 0, 5000, fifty20, true},
      {1010, 0, 5000, fiftyOne, true},
      {1000, 600, 5000, fifty8, true},
      {1000, 0, 30, {30}, false},
      {1000, 0, 120, {50, 50, 20}, false},
      {1000, 970, 30, {30}, true},  // exactly the missing amount: bought on that step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.price << "/" << c.paid << "/" << c.cash);
    Cash(c.cash);
    events.clear();
    TBUnlockBase row = Row(7, 1, c.price, "3011001");
    UnLockModule* pad = Pad(row, c.paid);
    EXPECT_EQ(pad->PriceText(), std::to_string(c.price - c.paid));
    EXPECT_EQ(Pay(pad), c.pays);
    int paid = c.paid;
    for (int p : c.pays) paid += p;
    // What left the cash must equal what went into the pad, also when the money ran out halfway.
    EXPECT_EQ(store->GetInt("Cash", 0), c.cash - (paid - c.paid));
    EXPECT_EQ(pad->isInit, !c.bought);
    EXPECT_EQ(progress->IsBought(7), c.bought);
    if (!c.bought) {
      EXPECT_EQ(progress->offer[7], paid);
      EXPECT_TRUE(pad->NotEnoughShown());
      EXPECT_EQ(haptics, 1);
      pad->PlayerStay(0.02f);
      EXPECT_EQ(haptics, 1);  // once per visit
      pad->PlayerExit();
      EXPECT_FALSE(pad->NotEnoughShown());
    }
    // The cases share one fixture and the same pad id, so the haptic count and the bought list
    // must not carry over to the next row.
    haptics = 0;
    progress->bought.clear();
  }
}

TEST_F(UnlockPadTest, StandingUnderASecondTakesNothing) {
  Cash(5000);
  TBUnlockBase row = Row(7, 1, 1000, "1");
  UnLockModule* pad = Pad(row);
  pad->PlayerEnter();
  EXPECT_TRUE(inTrade);
  // 45 steps of 0.02 s make 0.9 s, which the ring shows as 0.9 of the one second wait. Leaving
  // discards that progress, so the next visit waits the full second again.
  for (int i = 0; i < 45; ++i) pad->PlayerStay(0.02f);
  EXPECT_NEAR(pad->ProgressFill(), 0.9f, 1e-4);
  pad->PlayerExit();
  EXPECT_EQ(store->GetInt("Cash", 0), 5000);
  EXPECT_FLOAT_EQ(pad->ProgressFill(), 0);
  EXPECT_FALSE(inTrade);
  EXPECT_EQ(stopped.size(), 1u);  // the stand sound
}

TEST_F(UnlockPadTest, APadPlacedUnderThePlayerWaitsForItToStepOff) {
  Cash(5000);
  TBUnlockBase row = Row(7, 1, 1000, "1");
  auto* go = engine::GameObject::Create("UnlockPoint");
  auto* pad = go->AddComponent<UnLockModule>();
  pad->Init(*progress, row, 0);
  // Much shorter than the half second Pad() lets pass, so the player counts as already standing
  // there. The 100 steps below last 2 s, twice the usual wait, and must still take nothing;
  // leaving is what arms the pad.
  pad->Tick(0.1f);
  pad->PlayerEnter();
  EXPECT_FALSE(pad->canTrriger);
  for (int i = 0; i < 100; ++i) pad->PlayerStay(0.02f);
  EXPECT_EQ(store->GetInt("Cash", 0), 5000);
  pad->PlayerExit();
  EXPECT_TRUE(pad->canTrriger);
  pad->Tick(0.2f);
  EXPECT_EQ(Pay(pad, 3).size(), 3u);
}

TEST_F(UnlockPadTest, UnlockRevealsNextPadsOnceAndSkipsBoughtOnes) {
  Cash(5000);
  rows[8] = Row(8, 1, 100);
  rows[9] = Row(9, 1, 100);
  rows[10] = Row(10, 1, 100);
  progress->offer[9] = 40;     // already on offer
  progress->bought = {10};     // already bought
  // The next list covers the odd cases in one go: 8 is new but named twice, 9 is on offer, one
  // entry is empty, 10 is bought and 11 has no row. Only 8 may be placed, and once.
  TBUnlockBase row = Row(7, 2, 100, "4001|4002", "8|9||10|11|8");
  // Functions and values pair up by position: 0 goes with 5 and 1 with 2. Only function 1 opens a
  // scene, so scene 2 is added and 5 is not.
  row.FunctionType = "0|1";
  row.TypeValues = "5|2";
  const int commits = store->CommitCount();
  UnLockModule* pad = Pad(row);
  Pay(pad);
  EXPECT_TRUE(progress->IsBought(7));
  EXPECT_EQ(placed, std::vector<int>{8});
  EXPECT_EQ(progress->offer.count(7), 0u);
  EXPECT_EQ(progress->offer[9], 40);
  EXPECT_EQ(hired, (std::vector<int>{4001, 4002}));
  EXPECT_EQ(scenes, std::vector<int>{2});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<int, std::vector<int>>{100, {7, 2}}));
  EXPECT_FALSE(pad->gameObject().activeSelf());
  // The purchase ends the trade by itself; PlayerExit is not called here.
  EXPECT_FALSE(inTrade);
  EXPECT_EQ(sounds.back(), 6);
  EXPECT_EQ(analytics.back(), "unlock_progress");
  // 20 paying steps, then the whole unlock as one more commit.
  EXPECT_EQ(store->CommitCount() - commits, 21);
}

TEST_F(UnlockPadTest, AnEmptyUnlockListStillOpensNextPadsAndScenes) {
  Cash(5000);
  rows[8] = Row(8, 1, 100);
  TBUnlockBase row = Row(7, 1, 100, "", "8");
  row.FunctionType = "1";
  row.TypeValues = "3";
  Pay(Pad(row));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(placed, std::vector<int>{8});
  EXPECT_EQ(scenes, std::vector<int>{3});
}

TEST_F(UnlockPadTest, StaffLevelWithTwoStaffToursToTheFirst) {
  Cash(5000);
  TBCharacterUpgradeBase level;
  level.Type = 3;
  level.Icon = "chef2";
  int npcLevel = 2;
  std::vector<std::pair<int, int>> effects;
  std::function<void()> tourEnd;
  auto& l = UnlockLinks::Current();
  l.npcLevel = [&](int) { return npcLevel; };
  // Answers only for the level the staff has at that moment, so the icon must be looked up with
  // the current level.
  l.npcData = [&](int type, int lv) { return type == 3 && lv == npcLevel ? &level : nullptr; };
  l.npcLevelUp = [&](int) { ++npcLevel; };
  l.npcCount = [](int) { return 2; };
  l.showLevelUpEffect = [&](int type, int i) { effects.emplace_back(type, i); };
  // Keeps the callback instead of running it, which lets the test look at the state during the
  // camera tour. The second staff member (index 1) shows its effect at once, the first one only
  // when the tour to it ends.
  l.tourToNpc = [&](int, int i, std::function<void()> end) {
    EXPECT_EQ(i, 0);
    tourEnd = std::move(end);
  };
  std::vector<std::pair<engine::Image*, std::string>> icons;
  l.loadIcon = [&](engine::Image& image, const std::string& path) { icons.emplace_back(&image, path); };
  TBUnlockBase row = Row(7, 3, 100, "3");
  UnLockModule* pad = Pad(row, 0, /*withCanvas=*/true);
  EXPECT_TRUE(pad->LevelUpGroupShown());
  EXPECT_EQ(pad->LevelIcon(), "Icon/chef2");
  ASSERT_EQ(icons.size(), 1u) << "the level group's icon is loaded";
  EXPECT_EQ(icons[0].first->gameObject().name(), "Icon");
  EXPECT_EQ(icons[0].second, "Icon/chef2");
  Pay(pad);
  EXPECT_EQ(npcLevel, 3);
  EXPECT_EQ(effects, (std::vector<std::pair<int, int>>{{3, 1}}));
  ASSERT_TRUE(tourEnd);
  tourEnd();
  EXPECT_EQ(effects, (std::vector<std::pair<int, int>>{{3, 1}, {3, 0}}));
  EXPECT_EQ(progress->types.front(), CT_LEVELUPNPC);
}

TEST_F(UnlockPadTest, BuildingLevelToursThenRefreshesTheKitchenAndItsRegister) {
  Cash(5000);
  TBBuildUpgradeBase level;
  level.CookingID = 3011001;
  level.ChasirID = 50001;
  int buildLevel = 1;
  std::vector<int> refreshed;
  std::function<void()> tourEnd;
  auto& l = UnlockLinks::Current();
  l.buildingLevel = [&](int) { return buildLevel; };
  l.buildData = [&](int id, int lv) { return id == 3011001 && lv == buildLevel ? &level : nullptr; };
  l.buildLevelUp = [&](int) { ++buildLevel; };
  // The tour's end is held back here too: the level rises at once, but the refresh has to wait for
  // the callback. It then covers the kitchen first and after it the register named by the row's
  // ChasirID.
  l.tourToBuilding = [&](int id, std::function<void()> end) {
    EXPECT_EQ(id, 3011001);
    tourEnd = std::move(end);
  };
  l.refreshBuildData = [&](int id) { refreshed.push_back(id); };
  Pay(Pad(Row(7, 4, 100, "3011001")));
  EXPECT_EQ(buildLevel, 2);
  EXPECT_TRUE(refreshed.empty());
  ASSERT_TRUE(tourEnd);
  tourEnd();
  EXPECT_EQ(refreshed, (std::vector<int>{3011001, 50001}));
}

TEST_F(UnlockPadTest, AKillWhilePayingLosesNeitherCashNorPayment) {
  // The process id keeps test processes running at the same time from sharing a file.
  const std::string path = (std::filesystem::temp_directory_path() / ("ladle_pad_" + std::to_string(getpid()) + ".db")).string();
  std::filesystem::remove(path);
  Open(path);
  Cash(1000);
  store->Save();
  // Closed before the fork so that parent and child do not share one open database; each opens the
  // file for itself. The earlier Save puts the 1000 on file for the child to find.
  store.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Open(path);
    TBUnlockBase row = Row(7, 1, 1000, "1");
    UnLockModule* pad = Pad(row);
    pad->PlayerEnter();
    for (int i = 0; i < 57; ++i) pad->PlayerStay(0.02f);  // a few paying steps in
    // SIGKILL runs no destructors and no exit handlers, so the file holds just what the payment
    // steps had already committed.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Open(path);
  const int cash = store->GetInt("Cash", -1);
  const std::string record = store->GetString("LockingData1", "");
  // Proves that at least one payment was made before the kill. After that the record must match
  // the missing cash exactly: with 650 left it reads "7:350;|".
  EXPECT_LT(cash, 1000);
  EXPECT_EQ(record, "7:" + std::to_string(1000 - cash) + ";|");
  store.reset();
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}

TEST_F(UnlockPadTest, ThePriceReadsLikeEveryOtherCashLabel) {
  const TBUnlockBase row = Row(7, 1, 12000, "3011001");
  // The label shows the missing 12000 - 50 = 11950, shortened to thousands.
  EXPECT_EQ(Pad(row, 50)->PriceText(), "11.95K");
}

TEST_F(UnlockPadTest, TheLabelTurnsToTheCameraTheFirstTimeThePadIsPlaced) {
  std::optional<engine::Quat> camera;
  UnlockLinks::Current().cameraRotation = [&] { return camera; };
  const TBUnlockBase row = Row(1001, 1, 20);
  UnLockModule* pad = Pad(row, 0, /*withCanvas=*/true);  // no camera yet: the bubbles stay as made
  engine::Transform& normal = *pad->transform().Find("TipsCanvas/Normal");
  engine::Transform& lvUp = *pad->transform().Find("TipsCanvas/LvUp");
  engine::Transform& name = *pad->transform().Find("TipsCanvas/NameText");
  EXPECT_LT(engine::Angle(normal.rotation(), engine::Quat{}), 0.01f);
  const engine::Quat first = engine::Quat::Euler({40, 0, 0}), later = engine::Quat::Euler({10, 90, 0});
  camera = first;
  // The Init inside Pad() found no camera, and that must not use up the single turn: this one is
  // the first with a camera and still has to turn all three children.
  pad->Init(*progress, row, 0);
  EXPECT_LT(engine::Angle(normal.rotation(), first), 0.01f);
  EXPECT_LT(engine::Angle(lvUp.rotation(), first), 0.01f);
  EXPECT_LT(engine::Angle(name.rotation(), first), 0.01f) << "the name above the bubbles reads in the same view";
  camera = later;
  pad->Init(*progress, row, 0);  // placed again from the pool
  EXPECT_LT(engine::Angle(normal.rotation(), first), 0.01f) << "turned once only";
  EXPECT_LT(engine::Angle(name.rotation(), first), 0.01f);
}

// The label's world canvas is seen through the street's "UICamera" when it holds one, else it has
// no camera of its own (the main camera of the moment), and nothing is logged about it either way.
TEST_F(UnlockPadTest, TheLabelIsSeenThroughTheStreetsUICameraElseTheMainOne) {
  for (bool streetHasUiCamera : {true, false}) {
    SCOPED_TRACE(streetHasUiCamera);
    engine::GameObject* ui = nullptr;
    engine::Camera* uiCamera = nullptr;
    if (streetHasUiCamera) {
      ui = engine::GameObject::Create("UICamera");
      uiCamera = ui->AddComponent<engine::Camera>();
    }
    const TBUnlockBase row = Row(1001, 1, 20);
    UnLockModule* pad = Pad(row, 0, /*withCanvas=*/true);
    // The canvas is added after Pad() has run Init, so the Init below is the one that has to find
    // and assign the camera. Log capture also starts just before it.
    auto* canvas = pad->transform().Find("TipsCanvas")->gameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    engine::LogCapture logs;
    pad->Init(*progress, row, 0);
    // In the second round uiCamera is null, so the same check demands that the canvas has no
    // camera of its own.
    EXPECT_EQ(canvas->worldCamera.Get(), uiCamera);
    for (const std::string& line : logs.Lines()) EXPECT_EQ(line.find("amera"), std::string::npos) << line;
    engine::DestroyImmediate(&pad->gameObject());
    // Removed at once, so that the round without a street camera does not find this one by name.
    if (ui) engine::DestroyImmediate(ui);
  }
}

TEST_F(UnlockPadTest, TheNameIsTheRowsWordsInTheCurrentLanguage) {
  auto* root = engine::GameObject::Create("GameFramework");
  root->AddComponent<fw::FrameworkRoot>();
  auto* events = root->AddComponent<fw::EventComponent>();
  // Makes the event component reachable for the pad, so this has to come before the pad is created
  // and starts listening for the language change.
  GameEntry::InitBuiltinComponents();
  std::string lang = "zh";
  UnlockLinks::Current().wordsText = [&](int id) { return lang + ":" + std::to_string(id); };
  TBUnlockBase row = Row(1001, 1, 20);
  row.Name = "design name";
  // The row has both a plain name and a words id; the label must come from the id.
  row.Words = 3001;
  UnLockModule* pad = Pad(row);
  EXPECT_EQ(pad->NameShown(), "zh:3001");
  lang = "en";
  EventExtension::FireNow(events, CustomEventType::LangugeChange, nullptr);
  EXPECT_EQ(pad->NameShown(), "en:3001");
  engine::Destroy(&pad->gameObject());
  // Destroy takes effect during a frame, so one frame has to run before the last event. That event
  // must then reach no handler of the destroyed pad.
  engine.Frame(0.02);
  lang = "zh";
  EventExtension::FireNow(events, CustomEventType::LangugeChange, nullptr);  // nobody listens any more
}

}  // namespace
}  // namespace game
