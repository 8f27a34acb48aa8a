/*
 * Drives the play manager headlessly through scene entry, scene load, unlocks and exit, with table
 * rows held in memory. The fixture points the links at its own tables and recorders, so what the
 * manager asks for comes from the test and what it reports lands in vectors the test can compare.
 * Tests call Init, then LoadSceneSucced when scene objects matter, then CheckPlayUnlock, and Shut
 * on leaving. Unlock announcements travel through the event queue, so a frame has to run before
 * they are checked, while camera tours are recorded during the call itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "engine/render/light.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/day_and_night_events.h"

using namespace game;
using game::testing::HeadlessFrame;

namespace {

// The link lambdas hand out pointers into these containers, so rows are changed before Init and
// the locus vector must not grow while a row pointer is in use.
struct Tables {
  std::map<int, TBStageBase> stages;
  std::map<int, TBSpecialPlay> plays;
  std::vector<TBLocus> locus;
};

// In this row SpecialPlay is the unlock id that opens the play; in TBStageBase the field of the
// same name is the '|' separated list of play ids.
TBSpecialPlay Play(int id, int unlockId) {
  TBSpecialPlay p;
  p.Id = id;
  p.SpecialPlay = unlockId;
  return p;
}

struct GamePlayTest : HeadlessFrame {
  Tables tables;
  std::vector<int> bought;
  struct ThiefInfo {
    std::string flushed, probability;
    int type = 0;
  };
  std::vector<ThiefInfo> thiefInfo;
  // One entry per tour call, so the outer size counts tours and each inner vector holds the points
  // of one tour in visiting order.
  std::vector<std::vector<engine::Vec3>> tours;
  // A null entry is a real announcement: the play opened but had no object to show.
  std::vector<engine::Transform*> unlockedPlays;
  bool firstWine = false;

  GamePlayManager& gpm() { return GamePlayManager::Instance(); }

  void SetUp() override {
    HeadlessFrame::SetUp();
    // Scene 1: the rich man; scene 2: the seaside plays with day and night.
    TBStageBase s1;
    s1.Id = 1, s1.Thief = 1014, s1.ThiefFlushed = "ThiefPoint01|ThiefPoint02", s1.ThiefProbability = "6|4";
    s1.ThiefType = 19001, s1.SpecialPlay = "3", s1.BigEater = 1019;
    // Copying s1 keeps the same thief points, probabilities and type 19001 for scene 2, which the
    // bad-list test relies on.
    TBStageBase s2 = s1;
    s2.Id = 2, s2.Thief = 2005, s2.SpecialPlay = "1|2|4|5|6|7|8|9|10", s2.BigEater = 2006;
    tables.stages = {{1, s1}, {2, s2}};
    // Pairs are play id and unlock id. Some unlock ids are shared on purpose: 2005 opens play 4
    // and is scene 2's thief, 2006 opens play 5 and is its big eater, 2008 opens play 9 and is the
    // first grasshopper row.
    for (auto [id, unlock] : std::vector<std::pair<int, int>>{
             {1, 2003}, {2, 2004}, {3, 1013}, {4, 2005}, {5, 2006}, {6, 2007}, {7, 1}, {8, 2002}, {9, 2008}, {10, 2009}})
      tables.plays[id] = Play(id, unlock);
    TBLocus l1;
    l1.Id = 1, l1.StartupID = 2008, l1.Strage = 2;
    TBLocus l2 = l1;
    // A second row for the same scene 2, so a test can tell that only the first match, 2008,
    // counts and 2099 does not.
    l2.Id = 2, l2.StartupID = 2099;
    tables.locus = {l1, l2};

    auto& links = GamePlayLinks::Current();
    links.stageRow = [this](int id) -> const TBStageBase* {
      auto it = tables.stages.find(id);
      return it == tables.stages.end() ? nullptr : &it->second;
    };
    links.specialPlayRow = [this](int id) -> const TBSpecialPlay* {
      auto it = tables.plays.find(id);
      return it == tables.plays.end() ? nullptr : &it->second;
    };
    // The first row in vector order wins; scene 1 has no row and gets null.
    links.locusOfScene = [this](int scene) -> const TBLocus* {
      for (auto& l : tables.locus)
        if (l.Strage == scene) return &l;
      return nullptr;
    };
    // Reads bought at the moment of the call, so a test fills it before Init.
    links.boughtUnlocks = [this] { return bought; };
    links.setThiefSpawnInfo = [this](const std::string& f, const std::string& p, int t) { thiefInfo.push_back({f, p, t}); };
    links.setFirstMakeWine = [this](bool v) { firstWine = v; };
    links.cameraTour = [this](const std::vector<engine::Vec3>& points) { tours.push_back(points); };
    EventExtension::Subscribe(events, CustomEventType::SpecailPlayUnlock, this, &GamePlayTest::OnPlayUnlocked);
  }
  void TearDown() override {
    HeadlessFrame::TearDown();
  }
  void OnPlayUnlocked(const void*, const GameEventBase& e) { unlockedPlays.push_back(TransformParam(e, 0)); }

  // The seaside scene's root with the play objects, inactive as shipped.
  engine::Transform* SeasideRoot(std::vector<const char*> names = {"Bucket", "SunBath", "Firework", "Stage", "wonders",
                                                                   "MeatShop", "ChickenShop"}) {
    auto* root = engine::GameObject::Create("SceneRoot");
    float x = 0;
    for (const char* n : names) {
      auto* go = engine::GameObject::Create(n, &root->transform());
      // Spreads the objects along x, with the default names Bucket at 10, SunBath at 20, Firework
      // at 30 and Stage at 40, so a tour with wrong or swapped points cannot compare equal.
      go->transform().SetPosition({x += 10, 0, 0});
      // The offset of 5 gives the load test something to see: the shop has to be moved back to the
      // stall's origin.
      if (std::string(n) == "MeatShop") engine::GameObject::Create("BeefShop", &go->transform())->transform().SetLocalPosition({5, 0, 0});
      if (std::string(n) == "ChickenShop") engine::GameObject::Create("ChickenMeatShop", &go->transform());
      if (std::string(n) == "wonders") engine::GameObject::Create("Wonder", &go->transform());
      go->SetActive(false);
    }
    return &root->transform();
  }
  // Dereferences the result of Find directly, so the name must exist under this root.
  engine::GameObject* Child(engine::Transform* root, const char* name) { return &root->Find(name)->gameObject(); }
};

// The bought ids hit three different rows of scene 1: 1013 opens play 3, 1014 is the thief and
// 1019 the big eater. 1001 matches no row here and must change nothing.
TEST_F(GamePlayTest, SceneOfTheRichManEntersWithLatchesFromTheBoughtPads) {
  bought = {1001, 1013, 1014, 1019};
  gpm().Init(1);
  ASSERT_EQ(gpm().PlayTable().size(), 1u);
  EXPECT_EQ(gpm().PlayTable()[0].first, 3);
  EXPECT_EQ(gpm().PlayTable()[0].second.NeedUnlockID, 1013);
  EXPECT_TRUE(gpm().IsPlayUnlock(3));
  EXPECT_FALSE(gpm().IsPlayUnlock(8)) << "not offered";
  EXPECT_TRUE(gpm().IsThielfBuildingUnlock);
  EXPECT_TRUE(gpm().IsBigEaterUnlock);
  EXPECT_FALSE(gpm().IsGrasshopperBuildingUnlock);
  EXPECT_EQ(gpm().GrasshopperUnlockId(), -1000) << "scene 1 has no grasshopper row";
  EXPECT_FALSE(gpm().IsDayAndNightEnable);
  ASSERT_EQ(thiefInfo.size(), 1u);
  EXPECT_EQ(thiefInfo[0].flushed, "ThiefPoint01|ThiefPoint02");
  EXPECT_EQ(thiefInfo[0].probability, "6|4");
  EXPECT_EQ(thiefInfo[0].type, 19001);
  EXPECT_FALSE(gpm().IsSpecailPlay3Unlocked) << "set when the scene has loaded";
  // The bare root has no play objects; the latch for play 3 is set by the load itself, not by
  // Init.
  gpm().LoadSceneSucced(&engine::GameObject::Create("SceneRoot")->transform());
  EXPECT_TRUE(gpm().IsSpecailPlay3Unlocked);
}

TEST_F(GamePlayTest, DayAndNightAloneRunsBeforeItsUnlockAndOpensNothing) {
  tables.stages[2].SpecialPlay = "8";
  gpm().Init(2);
  EXPECT_TRUE(gpm().IsDayAndNightEnable);
  EXPECT_TRUE(DayAndNightController::Instance().IsRunning()) << "runs whether or not play 8 is bought";
  EXPECT_FALSE(gpm().IsPlayUnlock(8));
  for (int id : {1, 2, 3, 4, 5, 6, 7, 9, 10}) EXPECT_FALSE(gpm().IsPlayUnlock(id));
  // Only 2002 belongs to play 8. 2003 and 2005 have rows in the play table, but this stage does
  // not list those plays, so they open nothing and start no tour.
  for (int unlock : {2003, 2002, 2005}) gpm().CheckPlayUnlock(unlock);
  EXPECT_TRUE(gpm().IsPlayUnlock(8));
  EXPECT_TRUE(tours.empty()) << "no play of this scene has a tour point";
  gpm().Update(1, 1);
  EXPECT_FLOAT_EQ(DayAndNightController::Instance().Duration, 1) << "the manager ticks the clock";
  gpm().Shut();
  EXPECT_FALSE(DayAndNightController::Instance().IsRunning());
  EXPECT_TRUE(gpm().PlayTable().empty());
}

TEST_F(GamePlayTest, OneUnlockOpensTwoPlaysInOneTourInTableOrder) {
  // Play 6 normally waits for 2007; now plays 4 and 6 both answer to 2005.
  tables.plays[6].SpecialPlay = 2005;  // the stage opens with the sunbathing
  gpm().Init(2);
  engine::Transform* root = SeasideRoot();
  gpm().LoadSceneSucced(root);
  EXPECT_FALSE(Child(root, "Stage")->activeSelf()) << "a locked stage is hidden";
  gpm().CheckPlayUnlock(2005);
  EXPECT_TRUE(gpm().IsPlayUnlock(4));
  EXPECT_TRUE(gpm().IsPlayUnlock(6));
  EXPECT_TRUE(Child(root, "Stage")->activeSelf());
  ASSERT_EQ(tours.size(), 1u);
  // Play 4 stands before play 6 in the stage's list, so SunBath at x 20 comes first and Stage at x
  // 40 second, both in a single tour.
  std::vector<engine::Vec3> want = {Child(root, "SunBath")->transform().position(), Child(root, "Stage")->transform().position()};
  EXPECT_EQ(tours[0], want);
  // Delivers the queued announcements, which follow the same order as the tour points.
  engine.Frame(0.01);
  std::vector<engine::Transform*> sent = {&Child(root, "SunBath")->transform(), &Child(root, "Stage")->transform()};
  EXPECT_EQ(unlockedPlays, sent);

  gpm().CheckPlayUnlock(2005);  // already open: nothing again
  EXPECT_EQ(tours.size(), 1u);
}

TEST_F(GamePlayTest, EachPlayTellsDayAndNightWhatItShowed) {
  gpm().Init(2);
  engine::Transform* root = SeasideRoot();
  gpm().LoadSceneSucced(root);
  struct Case {
    int unlock;
    const char* sent;  // "" for none
    bool tour;
  };
  // Each unlock id opens exactly one play of scene 2 and is used once, because an open play is not
  // announced again. Of these, only the firework adds a camera tour.
  for (Case c : {Case{2004, "Bucket", false}, Case{2006, "Firework", true}, Case{1, "wonders/Wonder", false},
                 Case{2008, "MeatShop", false}, Case{2009, "ChickenShop", false}, Case{2003, "", false},
                 Case{2002, "", false}}) {
    SCOPED_TRACE(c.unlock);
    unlockedPlays.clear();
    tours.clear();
    gpm().CheckPlayUnlock(c.unlock);
    engine.Frame(0.01);
    ASSERT_EQ(unlockedPlays.size(), 1u) << "every opened play is announced, with none when it has no object";
    // An empty string stands for a null transform; any other string is a path looked up under the
    // root, such as wonders/Wonder.
    EXPECT_EQ(unlockedPlays[0], *c.sent ? root->Find(c.sent) : nullptr);
    EXPECT_EQ(tours.size(), c.tour ? 1u : 0u);
  }
  EXPECT_TRUE(firstWine);
  EXPECT_TRUE(gpm().IsSpecailPlay1Unlocked);
  EXPECT_TRUE(gpm().IsSpecailPlay2Unlocked);
}

// The cases build on each other within one entry: 2005 sets the thief latch, the unknown 4242
// leaves it set, 2008 adds the grasshopper, 2006 the big eater, and 1 opens play 7 without
// touching a latch.
TEST_F(GamePlayTest, LatchesOnlyEverGoToTrue) {
  gpm().Init(2);
  EXPECT_EQ(gpm().GrasshopperUnlockId(), 2008) << "the first grasshopper row of the scene";
  // 2099 is the start id of the second locus row, which the manager does not use.
  gpm().CheckPlayUnlock(2099);
  EXPECT_FALSE(gpm().IsGrasshopperBuildingUnlock);
  struct Case {
    int unlock;
    bool thief, grasshopper, bigEater;
  };
  for (Case c : {Case{2005, true, false, false}, Case{4242, true, false, false}, Case{2008, true, true, false},
                 Case{2006, true, true, true}, Case{1, true, true, true}}) {
    SCOPED_TRACE(c.unlock);
    gpm().CheckPlayUnlock(c.unlock);
    EXPECT_EQ(gpm().IsThielfBuildingUnlock, c.thief);
    EXPECT_EQ(gpm().IsGrasshopperBuildingUnlock, c.grasshopper);
    EXPECT_EQ(gpm().IsBigEaterUnlock, c.bigEater);
  }
  // Nothing is in bought, so the latches set by CheckPlayUnlock are gone after the new entry.
  gpm().Init(2);
  EXPECT_FALSE(gpm().IsThielfBuildingUnlock) << "a new entry reads the stored unlocks again";
}

TEST_F(GamePlayTest, BadPlayListsAreLoggedAndSkipped) {
  struct Case {
    const char* list;
    std::vector<int> ids;
    const char* logged;
  };
  // Bad entries are dropped one at a time and the rest keep list order: "8|4|8" gives 8, 4 and a
  // message about the repeat, "4||6" gives 4, 6 and a message about the empty entry.
  for (Case c : {Case{"", {}, "lists no special play"}, Case{"4|x|6", {4, 6}, "'x'"}, Case{"4||6", {4, 6}, "''"},
                 Case{"8|4|8", {8, 4}, "twice"}, Case{"4|77", {4}, "no special-play row"}}) {
    SCOPED_TRACE(c.list);
    tables.stages[2].SpecialPlay = c.list;
    engine::LogCapture log;
    gpm().Init(2);
    std::vector<int> ids;
    for (auto& [id, data] : gpm().PlayTable()) ids.push_back(id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(thiefInfo.back().type, 19001) << "the rest of the entry still happens";
    gpm().Shut();
  }
  // With no stage row at all, Init still returns, with an empty table and a log line.
  tables.stages.erase(2);
  engine::LogCapture log;
  gpm().Init(2);
  EXPECT_TRUE(gpm().PlayTable().empty());
  EXPECT_TRUE(log.Contains("no stage row"));
}

TEST_F(GamePlayTest, LoadBindsWhatIsThereAndBringsOpenPlaysUp) {
  // 2007 opens play 6, the stage, and 2008 opens play 9, the meat stall, so both are already open
  // when the scene loads and must be shown then.
  bought = {2007, 2008};
  gpm().Init(2);
  engine::Transform* root = SeasideRoot({"Stage", "MeatShop"});
  gpm().LoadSceneSucced(root);
  EXPECT_EQ(gpm().TheStage.Get(), Child(root, "Stage"));
  EXPECT_TRUE(Child(root, "Stage")->activeSelf()) << "an open stage is shown";
  EXPECT_TRUE(Child(root, "MeatShop")->activeSelf());
  EXPECT_EQ(root->Find("MeatShop/BeefShop")->localPosition(), (engine::Vec3{0, 0, 0})) << "the meat car at its stall";
  EXPECT_EQ(gpm().TheBucket.Get(), nullptr);
  EXPECT_EQ(gpm().TheSunBath.Get(), nullptr);
  EXPECT_EQ(gpm().TheFireworks.Get(), nullptr);
  EXPECT_EQ(gpm().TheWonder.Get(), nullptr);
  EXPECT_EQ(gpm().FishCarRoot.Get(), nullptr);
  gpm().CheckPlayUnlock(2009);  // the chicken stall is missing: skipped, still announced as none
  engine.Frame(0.01);
  ASSERT_EQ(unlockedPlays.size(), 1u);
  EXPECT_EQ(unlockedPlays[0], nullptr);
}

TEST_F(GamePlayTest, SceneSwitchKeepsNothingOfTheOldScene) {
  gpm().Init(2);
  engine::Transform* oldRoot = SeasideRoot();
  // Created outside the scene root, yet LoadSceneSucced still binds it as FishCarRoot.
  auto* car = engine::GameObject::Create("FishCarPoint");
  gpm().LoadSceneSucced(oldRoot);
  ASSERT_NE(gpm().TheStage.Get(), nullptr);
  ASSERT_EQ(gpm().FishCarRoot.Get(), &car->transform());
  // The light is just a component to point at; FishBuild must be set for the null check after Shut
  // to mean anything.
  gpm().FishBuild = engine::Handle<engine::Component>(car->AddComponent<engine::Light>());
  // The old objects are still alive during the next checks, so null handles show that Shut cleared
  // them, not that their targets died.
  gpm().Shut();
  EXPECT_EQ(gpm().TheStage.Get(), nullptr) << "cleared when the scene is left";
  EXPECT_EQ(gpm().FishCarRoot.Get(), nullptr);
  EXPECT_EQ(gpm().FishBuild.Get(), nullptr);

  engine.DestroyImmediate(&oldRoot->gameObject());
  engine.DestroyImmediate(car);
  gpm().Init(1);
  gpm().LoadSceneSucced(&engine::GameObject::Create("SceneRoot")->transform());
  for (auto* h : {&gpm().TheBucket, &gpm().TheSunBath, &gpm().TheWonder, &gpm().TheStage, &gpm().TheFireworks})
    EXPECT_EQ(h->Get(), nullptr);
  gpm().CheckPlayUnlock(1013);
  EXPECT_TRUE(gpm().IsSpecailPlay3Unlocked);

  // Back to the seaside with a new asset: the new objects are bound, and scene 1's rich man is gone.
  gpm().Shut();
  gpm().Init(2);
  EXPECT_FALSE(gpm().IsSpecailPlay3Unlocked) << "scene 2 offers no rich man";
  engine::Transform* newRoot = SeasideRoot({"Stage"});
  gpm().LoadSceneSucced(newRoot);
  EXPECT_EQ(gpm().TheStage.Get(), Child(newRoot, "Stage"));
}

TEST_F(GamePlayTest, EntryResetsWhoOwnsThePlayerAndTheInvestigationOffer) {
  gpm().Init(2);
  EXPECT_FALSE(gpm().IsPlaying());
  EXPECT_EQ(gpm().InvestState, InvestagationState::IS_END);
  EXPECT_EQ(gpm().BigFishGuideBubbleId, -1);
  EXPECT_EQ(gpm().BigFishKitchGuideArrowId, -1);

  auto* mainForm = engine::GameObject::Create("MainUI");
  auto* other = engine::GameObject::Create("OtherUI");
  gpm().StartFishPlay(true, mainForm);
  EXPECT_TRUE(gpm().IsPlaying()) << "the fishing view owns the player";
  // Passing another form while ending the play must not replace the remembered one; only Init
  // clears it.
  gpm().StartFishPlay(false, other);
  EXPECT_FALSE(gpm().IsPlaying());
  EXPECT_EQ(gpm().MainForm(), mainForm) << "the main form is remembered the first time";

  struct Case {
    InvestagationState before, after;
  };
  // The offer and the detective's scene end with the street; a countdown under way runs on.
  for (Case c : {Case{InvestagationState::IS_START, InvestagationState::IS_END},
                 Case{InvestagationState::IS_ANIM_PLAY, InvestagationState::IS_END},
                 Case{InvestagationState::IS_INVEST_ING, InvestagationState::IS_INVEST_ING}}) {
    gpm().InvestState = c.before;  // the thief and the forms move it on
    // Changes state that Init has to reset, so the checks below do not pass on values left from
    // the previous round.
    gpm().SetPlayerCanMove(true);
    gpm().HasFishCar = true;
    gpm().Init(2);
    EXPECT_EQ(gpm().InvestState, c.after) << static_cast<int>(c.before);
    EXPECT_FALSE(gpm().IsPlaying());
    EXPECT_FALSE(gpm().HasFishCar);
    EXPECT_EQ(gpm().MainForm(), nullptr);
  }
}

// Each of the two calls logs one line and returns without taking the player, hence a count of 2
// and IsPlaying still false.
TEST_F(GamePlayTest, FlowsNotBuiltSayTheyAreNotBuilt) {
  engine::LogCapture log;
  gpm().StartBigFishPlay(true);
  gpm().EndDancePlay();
  EXPECT_EQ(log.Count("is not built"), 2u);
  EXPECT_FALSE(gpm().IsPlaying());
}

}  // namespace
