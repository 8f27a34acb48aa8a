// The stage's thief settings travel from the special-play manager to the spawner at scene entry,
// and the spawner sends the thief from the points and weights they name.
#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"

using namespace game;

namespace {

// Fixture that replaces the tables and links around the two managers, so a stage row can be
// followed from its text fields to the thief sent. The links hand out pointers into the members,
// so the rows must stay put while a scene is running. Sent keeps the arguments of a makeThief
// call.
struct ThiefSettings : game::testing::HeadlessFrame {
  std::map<int, TBStageBase> stages;
  TBSpecialPlay richMan;
  struct Sent {
    int id, type;
    engine::Transform* point;
    int32_t target;
  };
  std::vector<Sent> sent;
  Scene scene;
  BuildingPlaceholder* cash = nullptr;

  SpawnerManager& spawner() { return SpawnerManager::Instance(); }

  void SetUp() override {
    HeadlessFrame::SetUp();
    TBStageBase s1;
    // Names and weights pair up by position: ThiefPoint01 gets 0 and ThiefPoint02 gets 10. With
    // the whole weight on one point a random draw has a single outcome, which the test can expect.
    s1.Id = 1, s1.Thief = 1014, s1.ThiefFlushed = "ThiefPoint01|ThiefPoint02", s1.ThiefProbability = "0|10";
    s1.ThiefType = 19001, s1.SpecialPlay = "3";
    TBStageBase s2 = s1;
    // Thief and SpecialPlay stay those of stage 1. The empty weights matter most: they must yield
    // an empty list, not the weights left from stage 1.
    s2.Id = 2, s2.ThiefFlushed = "Dock", s2.ThiefProbability = "", s2.ThiefType = 19002;
    stages = {{1, s1}, {2, s2}};
    richMan.Id = 3, richMan.SpecialPlay = 1013;

    auto& links = GamePlayLinks::Current();
    links.stageRow = [this](int id) -> const TBStageBase* {
      auto it = stages.find(id);
      return it == stages.end() ? nullptr : &it->second;
    };
    links.specialPlayRow = [this](int id) -> const TBSpecialPlay* { return id == 3 ? &richMan : nullptr; };
    links.locusOfScene = [](int) -> const TBLocus* { return nullptr; };
    links.boughtUnlocks = [] { return std::vector<int>{}; };
    LinkThiefSettingsToSpawner();  // as start-up does

    auto& s = SceneLinks::Current();
    s.constValue = [](int) { return std::string("30"); };
    s.unlockRow = [](int) -> const TBUnlockBase* { return nullptr; };
    s.unlockedBuildings = [] { return std::vector<int>{5011001}; };
    auto& l = SpawnerLinks::Current();
    l.boughtUnlocks = [] { return std::vector<int>{}; };
    // Integer division takes the type from the id: 19001 / 1000 = 19, the type the first test
    // expects.
    l.characterType = [](int id) -> std::optional<int> { return id / 1000; };
    l.makeThief = [this](int id, int type, engine::Transform* point, ISceneBuilding& target) {
      sent.push_back({id, type, point, target.GetBuildingId()});
      return true;
    };
    cash = engine::GameObject::Create("Cash")->AddComponent<BuildingPlaceholder>();
    cash->BuildingId = 5011001;
    cash->BuildingType = SpawnerManager::CASH_TYPE;
    scene.BuildsByType[SpawnerManager::CASH_TYPE] = {cash};
  }
  void TearDown() override {
    // The managers are singletons that outlive the fixture, while scene is a member of it, so the
    // spawner has to let go of the pointer before the fixture dies.
    spawner().Shut();
    spawner().ForgetScene(&scene);
    GamePlayManager::Instance().Shut();
    HeadlessFrame::TearDown();
  }
  // Scene entry as the live scene orders it: the spawner first, then the special plays.
  void Enter(int sceneId) {
    spawner().Init(&scene);
    GamePlayManager::Instance().Init(sceneId);
  }
  engine::Transform* ThiefRoot(std::vector<const char*> names) {
    auto* root = engine::GameObject::Create("ThiefPoint");
    for (const char* n : names) engine::GameObject::Create(n, &root->transform());
    return &root->transform();
  }
};

TEST_F(ThiefSettings, StageSettingsReachTheSpawnerAndChooseThePoint) {
  Enter(1);
  EXPECT_EQ(spawner().ThielfId(), 19001);
  EXPECT_EQ(spawner().ThielfSpawnRates(), (std::vector<int>{0, 10}));
  EXPECT_EQ(spawner().ThielfSpawnPointNames(), "ThiefPoint01|ThiefPoint02");

  engine::Transform* root = ThiefRoot({"ThiefPoint01", "ThiefPoint02"});
  // The points are looked up by the names in the settings, so this comes after Enter.
  spawner().InitSpawnPoints(&engine::GameObject::Create("SpawnPoints")->transform(), root);
  spawner().SpawnThielf();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 19001);
  EXPECT_EQ(sent[0].type, 19);
  EXPECT_EQ(sent[0].point, root->Find("ThiefPoint02")) << "all the weight on the second point";
  EXPECT_EQ(sent[0].target, 5011001) << "heading for the register";
  EXPECT_TRUE(scene.HasThielfInScene);
}

TEST_F(ThiefSettings, NextSceneReplacesTheSettingsWithoutPilingUpWeights) {
  Enter(1);
  // Both managers are shut before the next entry. ForgetScene is not called, since the same scene
  // object is entered again.
  spawner().Shut();
  GamePlayManager::Instance().Shut();
  Enter(2);
  EXPECT_EQ(spawner().ThielfId(), 19002);
  EXPECT_TRUE(spawner().ThielfSpawnRates().empty()) << "scene 2 names no weights; scene 1's are gone";
  EXPECT_EQ(spawner().ThielfSpawnPointNames(), "Dock");

  // Without weights the first point is taken; a point missing from the scene is named in the log.
  engine::LogCapture log;
  // The settings name Dock but the root holds only Pier, so the lookup fails; the log capture is
  // opened first because the message is written during this call.
  spawner().InitSpawnPoints(&engine::GameObject::Create("SpawnPoints")->transform(), ThiefRoot({"Pier"}));
  EXPECT_TRUE(log.Contains("no thief point \"Dock\" under \"ThiefPoint\""));
  spawner().SpawnThielf();
  EXPECT_TRUE(sent.empty()) << "no point, no thief";
}

}  // namespace
