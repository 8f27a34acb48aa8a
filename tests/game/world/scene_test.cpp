/*
 * These tests drive one game::Scene without the start-up chain. A small street is built from JSON
 * text, and the hooks the scene calls out through are replaced by lambdas, many of which write a
 * line into a shared journal. A typical test calls Load to put the objects into the engine, then
 * OnLoadSceneSuccess to let the scene index them, clears the journal, performs one action and
 * compares what was written. Because the journal keeps call order, the tests can check that one
 * step came before another as well as that it happened. Hooks a test needs during loading must be
 * set before OnLoadSceneSuccess.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/activities/stage_play.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/cutscene/cutscene_player.h"
#include "engine/render/audio_source.h"
#include "engine/scene_file.h"
#include "game/characters/player.h"
#include "game/buildings/building.h"
#include "game/world/camera_manager.h"
#include "game/world/fly_manager.h"
#include "game/world/register_world.h"
#include "game/frame/game_context.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/wait_area.h"
#include "game/world/world_links.h"
#include "kit/camera/register_camera.h"

using namespace engine;
using game::Scene;
using game::SceneLinks;

namespace {

// The smallest street these tests can load. Kitchen and KitchenCopy share id 3011001 on purpose,
// so five placeholders give four distinct buildings, and all five start inactive so that a test
// can see which ones the scene switches on. One test replaces the quoted names ThiefPoint and
// InGameCamera in this text, so renaming either means changing that test too.
const char* kScene = R"({"name": "Street", "children": [
  {"name": "Root", "tag": "SceneRoot", "children": [
    {"name": "ThiefCutscene", "active": false, "components": [{"type": "CutscenePlayer", "bindings": ["@Root/ThiefCutscene/Sfx"],
      "timeline": {"duration": 2, "tracks": [{"type": "audio", "name": "Audio Track", "binding": 0, "clips": [{"start": 0}]}]}}],
     "children": [{"name": "Sfx", "components": [{"type": "AudioSource"}]}]},
    {"name": "Kitchen", "active": false, "components": [{"type": "BuildingPlaceholder", "BuildingId": 3011001, "BuildingType": 30000}]},
    {"name": "KitchenCopy", "active": false, "components": [{"type": "BuildingPlaceholder", "BuildingId": 3011001, "BuildingType": 30000}]},
    {"name": "Table", "active": false, "components": [{"type": "BuildingPlaceholder", "BuildingId": 4011001, "BuildingType": 40000}]},
    {"name": "Register", "active": false, "components": [{"type": "BuildingPlaceholder", "BuildingId": 5011001, "BuildingType": 50000}]},
    {"name": "Pier", "active": false, "components": [{"type": "BuildingPlaceholder", "BuildingId": 2011001, "BuildingType": 20000}]}]},
  {"name": "World", "tag": "World", "children": [{"name": "StartPoint"}, {"name": "EndPoint"}, {"name": "end"},
    {"name": "Hall", "tag": "WaitArea", "components": [{"type": "WaitArea", "Points": []}]},
    {"name": "SpawnPoints", "children": [{"name": "S1"}]}, {"name": "ThiefPoint"}]},
  {"name": "AllCameras", "children": [
    {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"name": "InGameCamera", "components": [{"type": "VirtualCamera"}]},
    {"name": "Cutscene", "components": [{"type": "VirtualCamera", "priority": 1}]}]}
]})";

// Shared fixture: SetUp gives the scene a hook for the calls these tests reach, and single tests
// then overwrite the few they care about. The defaults either write to the journal or do nothing,
// so a new Note in a default hook changes the exact journals that several tests compare.
struct SceneTest : ::testing::Test {
  void SetUp() override {
    // The street's JSON names its components by type string, such as VirtualCamera or
    // BuildingPlaceholder, so the types are registered here, before a test calls Load.
    RegisterEngineComponents();
    kit::RegisterCameraComponents();
    game::RegisterWorldComponents();
    game::RegisterStagePlay();  // the seaside stage is an activity
    // Rows 1001 and 1002 have unlock type 1 and list building ids. Row 1003 has type 2 and lists
    // staff ids. Both the id list and the position are split at the bar, so "-10|0|3" becomes the
    // pad position {-10, 0, 3}.
    rows[1001] = Row(1001, 1, "2011001", "-8|0|6");
    rows[1002] = Row(1002, 1, "3011001|4011001|5011001", "-1|0|5");
    rows[1003] = Row(1003, 2, "11006|11007", "-10|0|3");
    auto& s = SceneLinks::Current();
    // Hands out a pointer into the map, which stays valid because std::map does not move its
    // nodes. An unknown id gives null, the case the test with id 4242 relies on.
    s.unlockRow = [this](int id) -> const game::TBUnlockBase* {
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : &it->second;
    };
    s.currentLocks = [this] { return locks; };
    s.unlockedBuildings = [this] { return unlocked; };
    s.inMainTutorial = [] { return true; };
    // Keeps the pad's address as well as the note, so a test can check its parent and position
    // after loading.
    s.initPad = [this](GameObject& pad, const game::TBUnlockBase& row, int paid) {
      Note("pad " + std::to_string(row.Id) + " paid " + std::to_string(paid));
      pads.push_back(&pad);
    };
    // The " on" suffix records whether the building was already active at the moment of the event,
    // which a check made afterwards could not tell. A null building is written as "none". Any
    // other building must be in the scene's index, since its object is dereferenced here.
    s.fireNow = [this](int id, game::ISceneBuilding* b) {
      std::string who = b ? std::to_string(b->GetBuildingId()) : "none";
      bool active = b && scene.GetBuildingObject(b->GetBuildingId())->activeSelf();
      Note("fire " + std::to_string(id) + " " + who + (active ? " on" : ""));
    };
    // The " live" suffix shows that the scene already counted as complete when the event was
    // queued.
    s.fireQueued = [this](int id) { Note("queue " + std::to_string(id) + (scene.IsCompelted() ? " live" : "")); };
    // The callback is dropped, so by default no hired character is ever reported as placed and no
    // unlock effect follows.
    s.spawnerAddStaff = [this](int id, std::function<void(game::ISpawnedNpc&)>) { Note("staff " + std::to_string(id)); };
    s.spawnerRefreshNpc = [this](int id) { Note("refresh npc " + std::to_string(id)); };
    s.spawnerShut = [this] { Note("spawner shut"); };
    // The callback is dropped and the delay is cut to whole seconds in the note, so 1.5 would also
    // read "timer 1". Tests that need the callback to run replace this hook.
    s.addTimer = [this](float delay, std::function<void()>) { Note("timer " + std::to_string(int(delay))); };
    s.makePlayer = [this](Transform*, Transform*) {
      Note("player");
      return std::make_unique<game::Player>();
    };
    s.destroyPlayer = [this](game::Player&) { Note("player destroyed"); };
    s.cleanUpProgress = [this] { Note("progress cleaned"); };
    // The list holds addresses, so the assignment changes the hooks themselves and not copies. The
    // braces need one common pointer type, so a hook with another signature needs its own line,
    // like those below.
    for (auto* hook : {&s.levelsShut, &s.specialPlaysShut, &s.emotionShut, &s.stopAllSound, &s.hideEntities,
                       &s.unloadSceneAssets, &s.handbookDelayShow})
      *hook = [] {};
    s.checkPlayUnlock = s.handbookUnlock = [](int) {};
    s.handbookRefreshShowTime = [](float) {};
    s.spawnerPoints = [](Transform*, Transform*, Transform*, Transform*) {};
    s.specialPlaysLoaded = [](Transform*) {};
    auto& w = game::WorldLinks::Current();
    w.spawn = [](const std::string& pool, bool) { return GameObject::Create(pool); };
    // The note is written before the object is destroyed, and OnLeave's order is checked through
    // it.
    w.recycle = [this](const std::string& pool, GameObject* go) {
      Note("recycle " + pool);
      Destroy(go);
    };
  }
  static game::TBUnlockBase Row(int id, int type, std::string prefab, std::string pos) {
    game::TBUnlockBase r;
    r.Id = id;
    r.UnlockType = type;
    r.UnlockPrefab = std::move(prefab);
    r.Position = std::move(pos);
    return r;
  }
  // Adds the parsed roots to the active scene but does not tell the game scene about them, so a
  // test can still add or change objects before OnLoadSceneSuccess. A failed ASSERT returns from
  // this helper and not from the test that called it.
  void Load(const std::string& text) {
    std::string error;
    auto roots = SceneLoader::BuildSceneRoots(Json::parse(text), "street.json", error);
    ASSERT_TRUE(error.empty()) << error;
    engine.AddRoots(std::move(roots), engine.activeSceneId());
  }
  void Note(std::string s) { journal.push_back(std::move(s)); }
  // Gives the position of the first matching note. A note that was never written gives
  // journal.size(), which is later than any that was, so as the left side of EXPECT_LT it fails
  // the test.
  size_t Index(const std::string& s) const {
    return std::find(journal.begin(), journal.end(), s) - journal.begin();
  }

  // Declared first so that it is destroyed last, after the scene and the other members that point
  // at its objects.
  Engine engine;
  std::map<int, game::TBUnlockBase> rows;
  // One pad on offer: unlock 1003 with 40 already paid, which the load test expects back as "pad
  // 1003 paid 40".
  std::vector<std::pair<std::string, int>> locks{{"1003", 40}};
  // 2011001 is the Pier. No building in the street has id 9999, so each load also checks that an
  // unlocked id without a building does no harm.
  std::vector<int> unlocked{2011001, 9999};
  std::vector<std::string> journal;
  std::vector<GameObject*> pads;
  Scene scene;
  // Last, so it goes first: the hooks the tests set, which reach the members above and the tests'
  // locals, are gone before the scene leaves.
  game::GameContext hooks;
};

TEST_F(SceneTest, LoadIndexesBuildingsFirstWinsAndActivatesUnlocked) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  EXPECT_TRUE(scene.IsCompelted());
  // Five placeholders but four ids: the second 3011001 is left out of this index and of the list
  // by type, and the name check below shows that Kitchen was kept over KitchenCopy.
  EXPECT_EQ(scene.GetAllBuilding().size(), 4u);
  EXPECT_EQ(scene.BuildsByType.at(30000).size(), 1u);
  EXPECT_EQ(scene.GetBuildingObject(3011001)->name(), "Kitchen");
  EXPECT_TRUE(scene.GetBuildingObject(2011001)->activeSelf());  // inactive in the asset, unlocked
  EXPECT_FALSE(scene.GetBuildingObject(3011001)->activeSelf());
  EXPECT_TRUE(scene.IsUnlockByBuildType(20000));
  EXPECT_FALSE(scene.IsUnlockByBuildType(30000));
  // No building here has type 60000, so a type missing from the index must answer false.
  EXPECT_FALSE(scene.IsUnlockByBuildType(60000));
  EXPECT_NE(scene.GetPlayer(), nullptr);
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0]->transform().parent(), scene.Root());
  EXPECT_TRUE(NearlyEqual(pads[0]->transform().localPosition(), {-10, 0, 3}));
  EXPECT_LT(Index("pad 1003 paid 40"), Index("timer 1"));
  // Being last in the journal shows that event 120 comes after the pad, the player and the timer,
  // once the scene already reports itself complete.
  EXPECT_EQ(journal.back(), "queue 120 live");
}

TEST_F(SceneTest, IndexesTheBuildingsOwnBaseToo) {
  Load(kScene);
  // Added between Load and OnLoadSceneSuccess, because the latter does the indexing. It carries a
  // game::Building where the street's own entries carry placeholders, and it is inactive like
  // them.
  auto* go = GameObject::Create("Farm", &GameObject::FindWithTag("SceneRoot")->transform());
  go->SetActive(false);
  auto* farm = go->AddComponent<game::Building>();
  farm->BuildingId = 9011001;
  farm->BuildingType = 90000;
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  ASSERT_NE(scene.GetBuildingById(9011001), nullptr);
  EXPECT_EQ(scene.GetBuildingById(9011001)->GetBuildingType(), 90000);
  EXPECT_EQ(scene.GetBuildingObject(9011001), go);
  // Both kinds name their own object, so lights and decorations find the building.
  EXPECT_EQ(scene.GetBuildingById(9011001)->GetBuildingRoot(), &go->transform());
  EXPECT_EQ(scene.GetBuildingById(3011001)->GetBuildingRoot(), &scene.GetBuildingObject(3011001)->transform());
}

TEST_F(SceneTest, MissingContractObjectsAreNamed) {
  // Both names are broken in the same copy, so one load has to report both and may not stop at the
  // first. The lengths 12 and 14 include the quotes, which limits the match to the whole name.
  std::string broken = kScene;
  broken.replace(broken.find("\"ThiefPoint\""), 12, "\"Elsewhere\"");
  broken.replace(broken.find("\"InGameCamera\""), 14, "\"OtherCamera\"");
  Load(broken);
  // Starts after Load, so it hears what the scene logs while checking its objects and not what the
  // loader logs.
  LogCapture log;
  EXPECT_FALSE(scene.OnLoadSceneSuccess());
  EXPECT_FALSE(scene.IsCompelted());
  EXPECT_TRUE(log.Contains("object \"ThiefPoint\""));
  EXPECT_TRUE(log.Contains("child \"InGameCamera\" of \"AllCameras\""));
  EXPECT_EQ(scene.GetPlayer(), nullptr);
}

TEST_F(SceneTest, BuildingUnlockActivatesEachThenFiresCheckPointOnce) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  journal.clear();
  // Row 1002 lists three buildings. Each is switched on before its own event 102, hence " on"
  // three times, while the staff refresh and event 106, which carries no building, come once after
  // the last of them.
  scene.OnUnlockHandle(1002, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"fire 102 3011001 on", "fire 102 4011001 on", "fire 102 5011001 on",
                                                "refresh npc 1002", "fire 106 none"}));
}

TEST_F(SceneTest, StaffUnlockWithSeveralIdsHiresEach) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  journal.clear();
  scene.OnUnlockHandle(1003, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"staff 11006", "staff 11007", "fire 106 none"}));
  journal.clear();
  scene.OnUnlockHandle(4242, 1);  // no row: logged, 106 still fires
  EXPECT_EQ(journal, std::vector<std::string>{"fire 106 none"});
}

TEST_F(SceneTest, LeaveLandsFlightsBeforeCharactersGoAndCleansProgressLast) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  auto* model = GameObject::Create("Dish");
  std::unique_ptr<game::FlyParams> p = game::FlyManager::GetFlyParams();
  p->trans = &model->transform();
  // Five seconds of flight and no frame run in this test, so "landed" can come only from OnLeave
  // finishing the flight early.
  p->druation = 5;
  p->callBack = [this] { Note("landed"); };
  game::FlyManager::Instance().AddFlyParam(std::move(p), nullptr);
  auto* bill = GameObject::Create("Cash");
  scene.AddCash(bill);
  journal.clear();
  scene.OnLeave();
  // Each step is compared with the next, which fixes the whole chain: cash returned, flights
  // landed, spawner shut, player destroyed, progress cleaned. The landing callbacks therefore
  // still run while the characters exist.
  EXPECT_LT(Index("recycle Cash"), Index("landed"));
  EXPECT_LT(Index("landed"), Index("spawner shut"));
  EXPECT_LT(Index("spawner shut"), Index("player destroyed"));
  EXPECT_LT(Index("player destroyed"), Index("progress cleaned"));
  EXPECT_EQ(scene.GetPlayer(), nullptr);
  EXPECT_TRUE(scene.GetAllBuilding().empty());
}

TEST_F(SceneTest, DetectiveComingCutsToCutSceneAndPlaysItAtEffectsVolume) {
  auto& s = SceneLinks::Current();
  int hidden = 0, guideStep = 0;
  s.hideMainContent = [&] { ++hidden; };
  s.effectsVolume = [] { return 0.25f; };
  // With this hook answering 1, the scene is expected to send guide step 32.
  s.investigationGuideStep = [] { return 1; };
  s.sendGuideStep = [&](int step) { guideStep = step; };
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  scene.OnDetectiveComing();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(guideStep, 32);
  GameObject* cut = scene.Root()->Find("ThiefCutscene") ? &scene.Root()->Find("ThiefCutscene")->gameObject() : nullptr;
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->activeSelf());
  EXPECT_TRUE(cut->GetComponent<CutscenePlayer>()->isPlaying());
  EXPECT_FLOAT_EQ(cut->transform().Find("Sfx")->gameObject().GetComponent<AudioSource>()->volume, 0.25f);
  // The asset gives the Cutscene camera priority 1, so 100 shows that the scene raised it.
  EXPECT_EQ(game::CameraManager::Instance().CutSceneCamera->priority, 100);
  scene.ActiveTimeline(false);
  EXPECT_FALSE(cut->activeSelf());
}

TEST_F(SceneTest, NewStaffGetsUnlockEffectAndCameraTour) {
  struct Staff : game::ISpawnedNpc {
    Transform* model = nullptr;
    int TypeId() const override { return 3; }
    int Sid() const override { return 1; }
    bool HasAgent() const override { return true; }
    std::string StateName() const override { return ""; }
    void InitData() override {}
    void Destroy() override {}
    Transform* ModelRoot() const override { return model; }
  } staff;
  staff.model = &GameObject::Create("CarrierModel")->transform();
  auto& s = SceneLinks::Current();
  // Calls back at once, so each effect note falls directly after its own hire and before the next
  // one.
  s.spawnerAddStaff = [&](int id, std::function<void(game::ISpawnedNpc&)> placed) {
    Note("staff " + std::to_string(id));
    placed(staff);
  };
  s.roleLvUpEffectDuration = [] { return 1.5f; };
  s.showFollowEffect = [this](const std::string& effect, Transform* target, float seconds) {
    // std::to_string turns 1.5 into "1.500000", and the first three characters keep the note
    // short.
    Note(effect + " on " + target->gameObject().name() + " for " + std::to_string(seconds).substr(0, 3));
  };
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  journal.clear();
  LogCapture log;
  scene.OnUnlockHandle(1003, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"staff 11006", "Characters_Unlock on CarrierModel for 1.5", "staff 11007",
                                                "Characters_Unlock on CarrierModel for 1.5", "fire 106 none"}));
  // The fixture has no IEnumeratorTool to run the camera tour. The scene logs that and carries on,
  // as the closing "fire 106 none" above shows.
  EXPECT_TRUE(log.Contains("camera tour: no IEnumeratorTool"));
}

// Inputs reach the scene as strings, as its hooks deliver them. With 105 and 10 a bill is worth 5,
// so five pay 25. A zero or empty constant must pay 0 and not fail.
struct CashCase {
  const char* what;
  std::string bigEater, const33;
  int paid;  // for five bills
};

class GroundCashValue : public SceneTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(GroundCashValue, FiveBillsPayTheirValue) {
  const CashCase& c = GetParam();
  auto& s = SceneLinks::Current();
  s.lastUnlockBigEater = [&] { return c.bigEater; };
  s.constValue = [&](int id) { return id == 33 ? c.const33 : std::string(); };
  auto* playerModel = GameObject::Create("Chef");
  s.playerModelRoot = [&] { return &playerModel->transform(); };
  int flown = 0, cash = 0;
  s.billToPlayer = [&](GameObject&, float seconds) {
    EXPECT_FLOAT_EQ(seconds, 0.2f);
    ++flown;
  };
  // Adds up the amounts, so the total is the same whether the scene pays per bill or in one sum.
  s.addCash = [&](int amount, int cost) {
    EXPECT_EQ(cost, 10010);
    cash += amount;
  };
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  for (int i = 0; i < 5; ++i) {
    auto* bill = GameObject::Create("Cash");
    // One within 0.99 (and 3 higher), four far away.
    bill->transform().SetPosition(i == 0 ? Vec3{0.99f, 3, 0} : Vec3{10.0f + i, 0, 0});
    scene.AddCash(bill);
  }
  scene.Update(0.3f, 0.3f);
  EXPECT_EQ(flown, 0);  // the check waits for 0.5 s
  // Brings the waited time from 0.3 to 0.5, which is enough for the check to run.
  scene.Update(0.2f, 0.2f);
  // One bill lies within reach, yet all five fly: a single near bill collects everything on the
  // ground, and its height of 3 does not count against it. They fly even in the cases that pay 0.
  EXPECT_EQ(flown, 5);
  EXPECT_EQ(cash, c.paid);
}

INSTANTIATE_TEST_SUITE_P(Values, GroundCashValue,
                         ::testing::Values(CashCase{"remainder_dropped", "105", "10", 25},
                                           CashCase{"below_one", "15", "10", 0},
                                           CashCase{"zero_dishes", "105", "0", 0},
                                           CashCase{"missing_constant", "105", "", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneTest, CashCheckRunsOnlyEveryHalfSecond) {
  auto* playerModel = GameObject::Create("Chef");
  auto& s = SceneLinks::Current();
  s.playerModelRoot = [&] { return &playerModel->transform(); };
  int flown = 0;
  s.billToPlayer = [&](GameObject&, float) { ++flown; };
  s.lastUnlockBigEater = [] { return std::string("100"); };
  s.constValue = [](int) { return std::string("10"); };
  s.addCash = [](int, int) {};
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  auto* bill = GameObject::Create("Cash");
  bill->transform().SetPosition({5, 0, 0});
  scene.AddCash(bill);
  // The updates add up to 0.2, 0.4 and then 0.5, so the one check falls in the third. By then the
  // player is back at the origin, 5 away from the bill, and standing on it at 0.4 goes unnoticed.
  scene.Update(0.2f, 0.2f);
  playerModel->transform().SetPosition({5, 0, 0});  // crosses the bill between two checks
  scene.Update(0.2f, 0.2f);
  playerModel->transform().SetPosition({0, 0, 0});
  scene.Update(0.1f, 0.1f);
  EXPECT_EQ(flown, 0);
}

}  // namespace

namespace {

// Entering a scene, with every manager the entry starts reduced to a no-op.
struct SceneEntry : SceneTest {
  // The base SetUp runs first because it registers the components and fills the hooks that this
  // one adds to.
  void SetUp() override {
    SceneTest::SetUp();
    auto& s = SceneLinks::Current();
    stage.SceneID = "Street";
    stage.Reward = 3000;
    s.stageRow = [this](int) { return &stage; };
    s.levelsLoad = s.soundInit = [](int) {};
    s.specialPlaysInit = s.multipliersReset = [](Scene&) {};
    s.emotionInit = [] {};
    s.spawnerInit = [](Scene&) {};
    s.subscribe = [](Scene&) { return true; };
    s.unsubscribe = [](Scene&) {};
    // The asset is requested but never arrives, so the journal holds what OnEnter itself does and
    // nothing from loading.
    s.loadSceneAsset = [](const std::string&, Scene&) {};
    s.clearFishGuide = [this] { Note("fish guide cleared"); };
    // Reads awardPending when asked, so a test may still change it after SetUp.
    s.newSceneAwardPending = [this](int sceneId) {
      Note("award asked " + std::to_string(sceneId));
      return awardPending;
    };
    s.openForm = [this](const std::string& form, const std::string& group, int data) {
      Note(form + " in " + group + " with " + std::to_string(data));
    };
  }
  game::TBStageBase stage;
  bool awardPending = true;
};

// The journal field is the complete expected journal, so an empty one means that no noted hook was
// called at all.
struct ArrivalCase {
  const char* what;
  int sceneId;
  bool pending;
  std::vector<std::string> journal;
};

class ArrivalReward : public SceneEntry, public ::testing::WithParamInterface<ArrivalCase> {};

// The scene id and the pending flag are set before OnEnter, which reads them. Scene 1 does not
// even ask about the award although one is pending. From scene 2 on, the fish guide is cleared
// whether or not the form opens, and the 3000 comes from the stage row's Reward.
TEST_P(ArrivalReward, OpensFromSceneTwoUntilTakenAndClearsTheFishGuide) {
  const ArrivalCase& c = GetParam();
  awardPending = c.pending;
  scene.SceneId = c.sceneId;
  scene.OnEnter();
  EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ArrivalReward,
    ::testing::Values(ArrivalCase{"first_street_never", 1, true, {}},
                      ArrivalCase{"second_street_until_taken", 2, true,
                                  {"fish guide cleared", "award asked 2", "NewSceneUI in Dialog with 3000"}},
                      ArrivalCase{"second_street_taken", 2, false, {"fish guide cleared", "award asked 2"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneTest, HiredStaffTimerOfALeftSceneHiresNobody) {
  std::vector<std::function<void()>> timers;
  int refreshed = 0;
  auto& s = SceneLinks::Current();
  // Stores the callbacks so that the test decides when each one fires, including after the scene
  // has been left.
  s.addTimer = [&](float, std::function<void()> cb) { timers.push_back(std::move(cb)); };
  s.spawnerRefreshStaff = [&] { ++refreshed; };
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  ASSERT_EQ(timers.size(), 1u);
  timers[0]();
  EXPECT_EQ(refreshed, 1);
  // Taken while the scene still has its root. The unload hook does nothing in this fixture, so the
  // object survives OnLeave and can serve the second load.
  engine::GameObject* root = &scene.Root()->gameObject();
  scene.OnLeave();
  root->SetActive(true);  // the street's asset comes up anew
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  scene.OnLeave();
  ASSERT_EQ(timers.size(), 2u);
  timers[1]();  // fires after a quick switch, when the next scene may already have hired its own
  EXPECT_EQ(refreshed, 1);
}

// The street is switched off before its guests, staff and player go, so no seat or station of it
// runs another frame on characters that are gone while its asset unloads.
TEST_F(SceneTest, LeavingSwitchesTheStreetOffBeforeItsCharactersGo) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  engine::GameObject* root = &scene.Root()->gameObject();
  // Starts as true so that the test also fails if the spawner hook is never called.
  bool activeWhenCharactersWent = true;
  SceneLinks::Current().spawnerShut = [&] { activeWhenCharactersWent = root->activeInHierarchy(); };
  scene.OnLeave();
  EXPECT_FALSE(activeWhenCharactersWent);
}

}  // namespace

namespace {

TEST_F(SceneTest, DeveloperPanelHooksActAtOnce) {
  Load(kScene);
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  std::vector<game::CustomerKind> kinds;
  auto& spawnerLinks = game::SpawnerLinks::Current();
  // Records the requested kind and returns no character, so the test sees what was asked for
  // without needing a real guest.
  spawnerLinks.makeCustomer = [&](int, game::CustomerKind kind, Transform*, int, Vec3) {
    kinds.push_back(kind);
    return std::shared_ptr<game::ISpawnedNpc>();
  };
  spawnerLinks.characterType = [](int) { return std::optional<int>(); };
  auto& spawner = game::SpawnerManager::Instance();
  spawner.Init(&scene);
  spawner.InitSpawnPoints(&GameObject::Find("SpawnPoints")->transform(), &GameObject::Find("ThiefPoint")->transform());
  // The hall in the street's JSON has an empty Points list, so the test adds one place before it
  // asks for a guest.
  scene.HallWaitArea->Points.emplace_back(&GameObject::Create("Place")->transform());
  SceneLinks::Current().startBigFishPlay = [this] { Note("big fish"); };

  scene.AddRichMan();
  // No frame runs between the call and this check, so the guest must be requested within
  // AddRichMan itself.
  EXPECT_EQ(kinds, std::vector<game::CustomerKind>{game::CustomerKind::RichMan});
  scene.AddFish();
  EXPECT_EQ(journal.back(), "big fish");
  LogCapture log;
  scene.AddThielf();  // no thief row: logged, nobody placed
  EXPECT_TRUE(log.Contains("cannot find this row with id = "));
  EXPECT_FALSE(scene.HasThielfInScene);
  // The spawner is a singleton that was given this test's scene and hooks bound to its locals, so
  // it is shut while they still exist.
  spawner.Shut();
}

}  // namespace
