/*
 * Plays the timed scenes of GamePlayManager in headless frames: the fish car, the reveals, the
 * wonder unlock, the stalls, the fishing view and the end of the dance. SetUp replaces the
 * GamePlayLinks with recorders, so camera moves, trade pads and visits land in lists instead of a
 * real scene. A test starts a flow, lets time pass with Run, and calls the stored callbacks
 * itself, or withholds them, to play the part of the camera or the player. The manager and its
 * links are singletons, which is why both set-up and tear-down reset them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/data/table_test_util.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/play_activity.h"
#include "game/progress/progress_tables.h"
#include "game/world/day_and_night_fixture.h"

using namespace game;

namespace {

constexpr float kDt = 0.05f;

// A play object's activity: records what the flows ask of it.
struct FakeActivity : engine::Component, IPlayActivity {
  std::vector<std::string> calls;
  void PlayAction(const std::string& state) override { calls.push_back("PlayAction " + state); }
  void ShowTradePoint() override { calls.push_back("ShowTradePoint"); }
  void UnlockWonder() override { calls.push_back("UnlockWonder"); }
};

struct FlowTest : game::testing::HeadlessFrame {
  game::testing::Tables tables;
  TBStageBase stage;

  // The scripted rig: each move is recorded; refused cameras answer false; a test ends a blend
  // with Blended(i) or leaves its callback displaced by never calling it.
  struct Move {
    PlayCamera camera;
    kit::BlendStyle style;
    float seconds;
    std::function<void()> onBlended;
  };
  std::vector<Move> moves;
  std::set<PlayCamera> refused;
  bool autoFollow = false;
  // Counted apart from the value, so that a late call which sets the same value again is still
  // noticed.
  int autoFollowCalls = 0;
  struct Pad {
    engine::Handle<engine::GameObject> go;
    TradeTerms terms;
    std::function<void(engine::GameObject*)> onTrade;
  };
  std::vector<Pad> pads;
  std::vector<std::pair<engine::Vec3, std::function<void()>>> visits;
  std::vector<std::pair<engine::GameObject*, bool>> contentShown;
  int danceEnds = 0;
  bool hasPlayer = true;
  std::vector<engine::Vec3> arrows;
  int arrowsRemoved = 0;

  engine::GameObject* poolRoot = nullptr;
  engine::Transform* carPoint = nullptr;

  GamePlayManager& gpm() { return GamePlayManager::Instance(); }

  void SetUp() override {
    HeadlessFrame::SetUp();
    // Singletons survive from test to test, so they are cleared before anything is put into them.
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();  // nothing left from an application run before
    GuideManager::ResetForTests();
    // The first coordinate of the arrow position differs by step, 1 for 1007 and 2 for 1008, which
    // is how a test tells the arrows apart.
    tables.Load<TBSteer>({"1007\tcar\t1|0|1", "1008\tkitchen\t2|0|2"});
    SetProgressTables(ProgressTables::From(tables.Service()));
    poolRoot = engine::GameObject::Create("Pool");
    poolRoot->SetActive(false);
    auto car = std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached("FishCar"));
    // The goods sit one unit above the car; a traded fish must start from here, at height 1.
    engine::GameObject::Create("Goods_Bigfish", &car->transform())->transform().SetLocalPosition({0, 1, 0});
    SimplePool::Instance().CreatePool("FishCar", car, 1, 20, &poolRoot->transform());
    SimplePool::Instance().CreatePool("TradeArea", std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached("TradeArea")),
                                      1, 20, &poolRoot->transform());
    auto* point = engine::GameObject::Create("FishCarPoint");
    carPoint = &point->transform();
    // The car's route runs along x: in at 0, stop at 10, out to 20. The pad is put under the trade
    // child, beside the stop.
    for (auto [name, x, z] : std::vector<std::tuple<const char*, float, float>>{
             {"start", 0, 0}, {"stop", 10, 0}, {"trade", 10, 2}, {"end", 20, 0}})
      engine::GameObject::Create(name, carPoint)->transform().SetLocalPosition({x, 0, z});

    stage.Id = 2, stage.SpecialPlay = "1|2|4|5|6|7|9|10";
    auto& links = GamePlayLinks::Current();
    links.stageRow = [this](int) { return &stage; };
    links.activeCamera = [this](PlayCamera c, kit::BlendStyle s, std::function<void()> cb, float t) {
      // A refusal is not recorded and its callback is dropped unrun, so the flow has to go on by
      // itself from the false result.
      if (refused.count(c)) return false;
      moves.push_back({c, s, t, std::move(cb)});
      return true;
    };
    links.setAutoFollow = [this](bool v) { autoFollow = v, ++autoFollowCalls; };
    links.initTradePad = [this](engine::GameObject& pad, const TradeTerms& t, std::function<void(engine::GameObject*)> cb) {
      pads.push_back({&pad, t, std::move(cb)});
      return true;
    };
    links.cameraVisit = [this](engine::Vec3 p, std::function<void()> atEnd) { visits.push_back({p, std::move(atEnd)}); };
    links.showMainContent = [this](engine::GameObject& form, bool shown) { contentShown.push_back({&form, shown}); };
    links.hidePlayerWorkProgress = [] {};
    // With no player the count is left alone and the answer is false; otherwise the raised count
    // is non-zero and so true.
    links.endPlayerDance = [this] { return hasPlayer && ++danceEnds; };
    EventExtension::Subscribe(events, CustomEventType::CreateArrow, this, &FlowTest::OnArrow);
    EventExtension::Subscribe(events, CustomEventType::RemoveArrow, this, &FlowTest::OnArrowRemoved);
    // Comes after the tables and links, so whatever Init reads from them is already in place.
    gpm().Init(2);
    gpm().FishCarRoot = carPoint;
  }
  void TearDown() override {
    // The manager is shut while its links still work; only then are they taken away, since they
    // capture this fixture, which is about to be destroyed.
    gpm().Shut();
    GamePlayManager::ResetForTests();
    GamePlayLinks::Reset();
    GuideManager::ResetForTests();
    SetProgressTables({});
    HeadlessFrame::TearDown();
  }
  void OnArrow(const void*, const GameEventBase& e) { arrows.push_back(e.GetStructParam<engine::Vec3>(1)); }
  void OnArrowRemoved(const void*, const GameEventBase&) { ++arrowsRemoved; }

  void Run(float seconds) {
    Frames(seconds, kDt, [](float) {});
  }
  void Blended(size_t i) {
    ASSERT_LT(i, moves.size());
    if (moves[i].onBlended) moves[i].onBlended();
  }
  engine::GameObject* PlayObject(const char* name, FakeActivity** activity = nullptr) {
    auto* go = engine::GameObject::Create(name);
    auto* a = go->AddComponent<FakeActivity>();
    if (activity) *activity = a;
    // Starts hidden, so that a test seeing it active knows the flow has shown it.
    go->SetActive(false);
    return go;
  }
  // Without a car this gives a point off the route, so a position check fails instead of reading
  // through null.
  engine::Vec3 CarAt() { return gpm().FishCar() ? gpm().FishCar()->transform().position() : engine::Vec3{-1, -1, -1}; }
};

TEST_F(FlowTest, FirstCarDrivesInOffersAFreeFishAndHandsTheCameraBack) {
  // Puts the guide at step 1007; its arrow is expected only once the fish is taken.
  Global::Instance().SetBigFishGuideStep(1007);
  gpm().StartBigFishPlay(true);
  EXPECT_TRUE(autoFollow);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].camera, PlayCamera::FishCar);
  EXPECT_EQ(moves[0].style, kit::BlendStyle::Linear);
  ASSERT_NE(gpm().FishCar(), nullptr);
  EXPECT_EQ(gpm().FishCar()->transform().parent(), carPoint);
  EXPECT_FLOAT_EQ(CarAt().x, 0);

  // The checks from here follow one clock: the car is at its stop at 3 s, the pad comes shortly
  // after, the camera goes back at 4 s, and the follow is released at 6 s although no blend
  // callback is called in this test.
  Run(2.9f);
  EXPECT_FALSE(gpm().HasFishCar);
  Run(0.2f);  // 3.1 s
  EXPECT_TRUE(gpm().HasFishCar);
  EXPECT_NEAR(CarAt().x, 10, 1e-3);
  EXPECT_TRUE(pads.empty());
  Run(0.15f);  // 3.25 s
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0].terms.itemId, 1008);
  EXPECT_FALSE(pads[0].terms.isNeedVideo) << "the first fish is free";
  EXPECT_TRUE(pads[0].terms.needDestroy);
  EXPECT_FALSE(Global::Instance().FirstBigFish()) << "cleared when the free pad goes up";
  EXPECT_EQ(pads[0].go->transform().parent(), carPoint->Find("trade"));
  EXPECT_NE(gpm().BigFishGuideBubbleId, -1);

  Run(0.8f);  // 4.05 s
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1].camera, PlayCamera::Normal);
  Run(1.85f);  // 5.9 s
  EXPECT_TRUE(autoFollow);
  Run(0.15f);  // 6.05 s
  EXPECT_FALSE(autoFollow);

  // The player takes the fish: it leaves from the car, the car drives off and is pooled.
  auto* fish = engine::GameObject::Create("BigFish");
  pads[0].onTrade(fish);
  EXPECT_NEAR(fish->transform().position().x, 10, 1e-3);
  EXPECT_NEAR(fish->transform().position().y, 1, 1e-3);
  EXPECT_TRUE(gpm().IsHoldBigFish);
  EXPECT_EQ(gpm().BigFishGuideBubbleId, -1);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_FLOAT_EQ(arrows[0].x, 1) << "the arrow of step 1007";
  // A handle is taken now because FishCar() gives null once the car is pooled, and the test still
  // has to see where that car went.
  engine::Handle<engine::GameObject> car(gpm().FishCar());
  Run(1.9f);
  EXPECT_TRUE(gpm().HasFishCar);
  Run(0.2f);
  EXPECT_FALSE(gpm().HasFishCar);
  EXPECT_EQ(car->transform().parent(), &poolRoot->transform()) << "the car that drove off is the one pooled";
  EXPECT_EQ(gpm().FishCar(), nullptr);

  // 1007 -> 1008 -> 0.
  gpm().FinishCurrentBigFishGuideStep();
  gpm().ShowBigFishArrow([] { return false; });
  EXPECT_EQ(Global::Instance().BigFishGuideStep(), 1008);
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_FLOAT_EQ(arrows[1].x, 2);
  gpm().BigFishServed();
  EXPECT_EQ(Global::Instance().BigFishGuideStep(), 0);
  EXPECT_EQ(arrowsRemoved, 2);
  gpm().ShowBigFishArrow(nullptr);
  gpm().BigFishServed();
  EXPECT_EQ(arrows.size(), 2u) << "no more arrows";

  // The next car comes without a camera and asks for a video.
  gpm().StartBigFishPlay(false);
  // The same 3.25 s as for the first car, but the list of moves must not grow. The video is asked
  // for because the first pad cleared FirstBigFish.
  Run(3.25f);
  EXPECT_EQ(moves.size(), 2u);
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_TRUE(pads[1].terms.isNeedVideo);
}

TEST_F(FlowTest, CarPointWithoutChildrenOrGoodsIsLoggedAndTheCarStillComes) {
  engine::LogCapture log;
  auto* bare = engine::GameObject::Create("FishCarPoint2");
  gpm().FishCarRoot = &bare->transform();
  // The pool from SetUp holds a car with goods, so it is replaced by one whose car has no
  // children.
  SimplePool::Instance().DestroyPool("FishCar");
  SimplePool::Instance().CreatePool("FishCar", std::shared_ptr<engine::GameObject>(engine::GameObject::CreateDetached("FishCar")),
                                    1, 20, &poolRoot->transform());
  gpm().StartBigFishPlay(false);
  Run(3.3f);
  EXPECT_TRUE(log.Contains("no child \"start\""));
  EXPECT_TRUE(log.Contains("Goods_Bigfish"));
  ASSERT_EQ(pads.size(), 1u);
  // The trade may hand over no fish; the car must still leave, two seconds later.
  pads[0].onTrade(nullptr);
  Run(2.1f);
  EXPECT_FALSE(gpm().HasFishCar);
}

TEST_F(FlowTest, RevealStepRunsOnceWhetherTheBlendEndsIsRefusedOrDisplaced) {
  enum Rig { Ends, Refused, Displaced };
  struct Case {
    const char* name;
    Rig rig;
    float shownBy;  // seconds after the start the object is shown
  };
  // The last number is the time by which the object must be shown: about 3 s, through the
  // fallback, when the callback never comes. With 0 it is shown by the callback or, on a refusal,
  // within the start call.
  for (Case c : {Case{"blend ends", Ends, 0}, Case{"camera missing", Refused, 0}, Case{"callback displaced", Displaced, 3.05f}}) {
    for (bool wonder : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (wonder ? " / wonders" : " / bucket"));
      moves.clear(), refused.clear();
      FakeActivity* activity = nullptr;
      engine::GameObject* obj = PlayObject(wonder ? "wonders" : "Bucket", &activity);
      (wonder ? gpm().TheWonder : gpm().TheBucket) = obj;
      if (c.rig == Refused) refused = {PlayCamera::Bucket, PlayCamera::ShowWonder};
      if (wonder) gpm().StartWonderPlay(true);
      else gpm().StartWinemakingPlay(true);
      EXPECT_TRUE(autoFollow || c.rig == Refused);
      if (c.rig == Ends) Blended(0);
      if (c.shownBy > 0) {
        Run(c.shownBy - 0.1f);
        EXPECT_FALSE(obj->activeSelf());
        Run(0.1f);
      }
      EXPECT_TRUE(obj->activeSelf());
      if (!wonder) {
        EXPECT_EQ(activity->calls, std::vector<std::string>{"PlayAction Fat_Open"});
      }
      // 1 s later back to the normal camera; its end (or its grace) frees the camera.
      Run(1.05f);
      ASSERT_FALSE(moves.empty());
      EXPECT_EQ(moves.back().camera, PlayCamera::Normal);
      if (c.rig != Displaced) Blended(moves.size() - 1);
      // Long enough for a fallback timer of the first blend to have run out as well, so the count
      // below also proves that it does not repeat a step the callback already ran.
      Run(3.1f);
      EXPECT_FALSE(autoFollow);
      if (!wonder) {
        EXPECT_EQ(activity->calls.size(), 1u) << "the step ran once";
      }
      engine::DestroyImmediate(obj);
    }
  }
}

TEST_F(FlowTest, RevealsWithoutCameraShowAtOnceAndAMissingActivityIsLoggedOnce) {
  engine::LogCapture log;
  FakeActivity* activity = nullptr;
  gpm().TheBucket = PlayObject("Bucket", &activity);
  gpm().StartWinemakingPlay(false);
  EXPECT_TRUE(gpm().TheBucket->activeSelf());
  // Without the camera the bucket goes straight to Fat_Opened, where the camera reveal plays
  // Fat_Open.
  EXPECT_EQ(activity->calls, std::vector<std::string>{"PlayAction Fat_Opened"});
  auto* bare = engine::GameObject::Create("Bucket");
  bare->SetActive(false);
  gpm().TheBucket = bare;
  gpm().StartWinemakingPlay(false);
  gpm().StartWinemakingPlay(false);
  EXPECT_TRUE(bare->activeSelf()) << "shown all the same";
  EXPECT_EQ(log.Count("the wine bucket is not built"), 1u);
  for (auto [field, name] : {std::pair{&gpm().TheSunBath, "SunBath"}, std::pair{&gpm().TheFireworks, "Firework"}}) {
    *field = PlayObject(name);
  }
  // These two are started with true like the camera reveals, yet use no camera: the object is
  // active at once and no move is recorded.
  gpm().StartSunBathPlay(true);
  gpm().StartFireworkPlay(true);
  EXPECT_TRUE(gpm().TheSunBath->activeSelf());
  EXPECT_TRUE(gpm().TheFireworks->activeSelf());
  EXPECT_TRUE(moves.empty());
}

TEST_F(FlowTest, WonderUnlockHoldsThePlayForTheBlendAndFiveSeconds) {
  for (bool displaced : {false, true}) {
    SCOPED_TRACE(displaced);
    moves.clear();
    FakeActivity* wonders = nullptr;
    gpm().TheWonder = PlayObject("wonders", &wonders);
    gpm().UnlockWonder();
    EXPECT_TRUE(gpm().IsPlaying());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].camera, PlayCamera::WonderPoint);
    EXPECT_FLOAT_EQ(moves[0].seconds, 1);
    Run(1.0f);
    // The 1 s blend is over by now. Either its callback is called here, or about another second
    // passes in which the fallback has to unlock the wonder instead.
    if (!displaced) Blended(0);
    else Run(1.05f);  // the grace after the 1 s blend
    EXPECT_EQ(wonders->calls, std::vector<std::string>{"UnlockWonder"}) << "a paid wonder is never lost";
    Run(4.9f);
    EXPECT_TRUE(gpm().IsPlaying());
    Run(0.15f);
    EXPECT_FALSE(gpm().IsPlaying());
    EXPECT_EQ(moves.back().camera, PlayCamera::Normal);
    // Any leftover timer gets its chance here to unlock a second time.
    Run(3);
    EXPECT_EQ(wonders->calls.size(), 1u);
  }
}

TEST_F(FlowTest, StallRevealVisitsDrivesTheCarInThenPutsUpThePadAndSecondRevealIsAtOnce) {
  struct Case {
    const char* shop;
    const char* car;
    bool chicken;
  };
  for (Case c : {Case{"MeatShop", "BeefShop", false}, Case{"ChickenShop", "ChickenMeatShop", true}}) {
    SCOPED_TRACE(c.shop);
    visits.clear();
    FakeActivity* stall = nullptr;
    engine::GameObject* shop = PlayObject(c.shop, &stall);
    shop->transform().SetPosition({30, 0, 0});
    // The stall's car stands 8 units off its place and rolls in to 0, taking about one second from
    // the visit callback.
    engine::GameObject::Create(c.car, &shop->transform())->transform().SetLocalPosition({0, 0, 8});
    if (c.chicken) Global::Instance().SetIsFirstShowChikenShop(true), gpm().StartShowChickenShop(shop);
    else Global::Instance().SetIsFirstShowMeatShop(true), gpm().StartShowMeatShop(shop);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(c.chicken ? Global::Instance().IsFirstShowChikenShop() : Global::Instance().IsFirstShowMeatShop());
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_FLOAT_EQ(visits[0].first.x, 30);
    EXPECT_TRUE(stall->calls.empty());
    visits[0].second();  // the view has narrowed
    Run(0.9f);
    EXPECT_TRUE(stall->calls.empty());
    Run(0.2f);
    EXPECT_NEAR(shop->transform().Find(c.car)->localPosition().z, 0, 1e-4);
    EXPECT_EQ(stall->calls, std::vector<std::string>{"ShowTradePoint"});
    // Revealed again (flag cleared): shown at once with its pad, no visit.
    shop->SetActive(false);
    // No frame runs after this call, so the second ShowTradePoint must come from the call itself.
    if (c.chicken) gpm().StartShowChickenShop(shop);
    else gpm().StartShowMeatShop(shop);
    EXPECT_EQ(visits.size(), 1u);
    EXPECT_EQ(stall->calls.size(), 2u);
  }
}

TEST_F(FlowTest, FishingViewKeepsTheFirstMainFormAndGoesOnWithoutFormOrPier) {
  engine::LogCapture log;
  auto* formA = engine::GameObject::Create("MainUI");
  auto* formB = engine::GameObject::Create("OtherMainUI");
  auto* pier = engine::GameObject::Create("Pier")->AddComponent<FakeActivity>();
  gpm().FishBuild = pier;
  gpm().StartFishPlay(true, formA);
  EXPECT_TRUE(gpm().IsPlaying());
  // Handing in formB at the end must not matter: the form hidden at the start is the one that has
  // to be shown again.
  gpm().StartFishPlay(false, formB);
  EXPECT_FALSE(gpm().IsPlaying());
  ASSERT_EQ(contentShown.size(), 2u);
  EXPECT_EQ(contentShown[0], std::make_pair(formA, false));
  EXPECT_EQ(contentShown[1], std::make_pair(formA, true)) << "the first form is used";
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].camera, PlayCamera::FishPier);
  EXPECT_EQ(moves[1].camera, PlayCamera::Normal);
  EXPECT_EQ(moves[1].style, kit::BlendStyle::Cut);

  gpm().Shut();
  gpm().Init(2);
  gpm().FishBuild = nullptr;
  gpm().StartFishPlay(true, nullptr);
  EXPECT_TRUE(gpm().IsPlaying()) << "the rest of the flow runs";
  EXPECT_TRUE(log.Contains("no main form"));
  EXPECT_TRUE(log.Contains("no fishing pier"));
}

TEST_F(FlowTest, EndOfTheDanceFreesThePlayWithOrWithoutAPlayer) {
  for (bool player : {true, false}) {
    engine::LogCapture log;
    hasPlayer = player;
    gpm().SetPlayerCanMove(true);
    gpm().EndDancePlay();
    EXPECT_FALSE(gpm().IsPlaying());
    EXPECT_EQ(moves.back().camera, PlayCamera::Normal);
    EXPECT_EQ(log.Contains("no player"), !player);
  }
  EXPECT_EQ(danceEnds, 1);
}

TEST_F(FlowTest, LeavingMidFlowStopsEveryTimerAndMove) {
  gpm().TheWonder = PlayObject("wonders");
  gpm().StartBigFishPlay(true);
  gpm().UnlockWonder();
  Run(1.0f);
  EXPECT_GT(gpm().FlowTimerCount(), 0u);
  // Two flows are under way at once, with the car's move at index 0 and the wonder's at 1.
  const size_t movesBefore = moves.size();
  const int followCalls = autoFollowCalls;
  gpm().Shut();
  EXPECT_EQ(gpm().FlowTimerCount(), 0u);
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
  // The rig still holds the wonder's callback after Shut; calling it now must start neither a
  // camera move nor a follow change.
  Blended(1);  // a late callback of the left scene
  // Ten seconds outlast both flows, so a timer that survived would show up as a pad, a move or a
  // follow call.
  Run(10);
  EXPECT_TRUE(pads.empty());
  EXPECT_FALSE(gpm().HasFishCar);
  EXPECT_EQ(moves.size(), movesBefore);
  EXPECT_EQ(autoFollowCalls, followCalls);
}

TEST_F(FlowTest, SceneEntryForgetsAFishHeldInTheLastScene) {
  // The flag lives in a singleton, so without a reset it would carry over into the next scene.
  gpm().IsHoldBigFish = true;
  gpm().Shut();
  gpm().Init(2);
  EXPECT_FALSE(gpm().IsHoldBigFish);
}

}  // namespace
