// The grasshopper wave of the second street through the real start-up, on a profile with the wine
// workshop (its sheds are the farms) and the wave's unlock bought.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "game/activities/grasshopper_areas.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "grasshopper_street.h"

namespace game {
namespace {

// Plays one whole wave on a fresh profile. The cool-down is 180 s: at 170 s no warning is up, at
// 182 s it is, and 10 s later the grasshoppers have come. Each check relies on the time spent by
// those before it, so a changed wait moves all that follow.
TEST_F(GrasshopperStreet, AWaveWarnsLandsWithersIsSwattedAndHealsTheSheds) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  auto* wave = GrasshopperWaveManager::Current();
  ASSERT_NE(wave, nullptr);
  ASSERT_FALSE(wave->IsInert());
  ASSERT_TRUE(GamePlayManager::Instance().IsGrasshopperBuildingUnlock);
  // There must be more landing points than the largest wave of 4, because a swatted grasshopper
  // flies on to a free one.
  ASSERT_GE(wave->Targets().size(), 6u);

  GameSeconds(170);
  EXPECT_FALSE(wave->HasWarningInScene);
  EXPECT_TRUE(wave->IsPlayingGrasshopper) << "the thief is held back near the end of the cool-down";
  GameSeconds(12);
  ASSERT_TRUE(wave->HasWarningInScene);
  ASSERT_NE(wave->SonicWaveArea(), nullptr);
  EXPECT_FALSE(wave->SonicWaveArea()->VideoNeeded()) << "the first sonic pad of the game is free";

  GameSeconds(10);
  ASSERT_TRUE(wave->HasGrasshopperInScene);
  const size_t n = wave->Grasshoppers().size();
  EXPECT_GE(n, 2u);
  EXPECT_LE(n, 4u);
  // The sonic pad belongs to the warning and disappears when the wave starts.
  EXPECT_EQ(wave->SonicWaveArea(), nullptr);
  GameSeconds(12);  // flown in and sat 3 s
  // Either shed will do, since the test does not fix which landing points are chosen.
  EXPECT_TRUE(Withered(*scene, 1010051) || Withered(*scene, 1010061));
  ASSERT_NE(wave->InsecticideArea(), nullptr);

  // Swat every landed grasshopper until the wave is over (the chef faces away from the street).
  Player* player = scene->GetPlayer();
  // Capped at 40 rounds so that a wave that cannot be beaten fails the check below instead of
  // hanging the run.
  for (int round = 0; round < 40 && wave->HasGrasshopperInScene; ++round) {
    for (auto& h : wave->Grasshoppers()) {
      Grasshopper* g = h.Get();
      // Empty handles are already gone, and a flying grasshopper cannot be hit, so both are passed
      // over.
      if (!g || g->IsFlying) continue;
      player->SetPosition(g->transform().position() + engine::Vec3{0, 0, 3});
      GameSeconds(0.5);
      player->SetPosition(g->transform().position() + engine::Vec3{0, 0, 0.9f});
      GameSeconds(2);
      // Game time ran inside the loop body and may have changed the list, so the iteration must
      // not go on; the next round starts over from the front.
      break;
    }
    GameSeconds(1);
  }
  EXPECT_FALSE(wave->HasGrasshopperInScene);
  // Sheds recover when the wave is over, and the player's swatting state ends with it.
  EXPECT_FALSE(Withered(*scene, 1010051));
  EXPECT_FALSE(Withered(*scene, 1010061));
  EXPECT_FALSE(player->IsDeinsectization());
}

// One profile to be restored. `store` writes the saved keys before the street is entered;
// `warning` and `wave` say which state must come back and so which of the remaining fields are
// checked. With both false, a full cool-down is expected.
struct StoredWave {
  const char* what;
  std::function<void(Global&)> store;
  bool warning, wave;
  float warningLeft;  // when warning
  int minCount, maxCount;  // when wave
};

// The kept keys as they come back, beside a row whose warning is as long as an int allows: the
// banner's whole seconds stay an int, and a wave always leaves a landing point free.
TEST(GrasshopperStoredKeys, AWarningAndAWaveStayInBounds) {
  using W = GrasshopperWaveManager;
  constexpr int kMax = std::numeric_limits<int>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A stored 7 is raised to the lower bound, which the street test below sees as 10 s.
  EXPECT_FLOAT_EQ(W::RestoredWarning(7, 30), W::kMinRestoredWarning);
  // NaN fails every ordered comparison, so a plain clamp could let it through; it has to become a
  // definite time.
  EXPECT_FLOAT_EQ(W::RestoredWarning(nan, 30), W::kMaxRestoredWarning);
  // A row's own warning of 120 s can lift the upper bound, and 500 is then cut to 120.
  EXPECT_FLOAT_EQ(W::RestoredWarning(500, 120), 120);
  // The largest int has no exact float and rounds up to 2147483648, which no longer fits an int.
  // Converting that directly would be undefined, so the whole seconds must be capped.
  EXPECT_EQ(W::WarningWholeSeconds(W::RestoredWarning(3e38f, kMax)), kMax);
  EXPECT_EQ(W::WarningWholeSeconds(12.7f), 12);
  // Five points take at most four grasshoppers: 1000 becomes 4, while 3 stays 3.
  EXPECT_EQ(W::WaveSizeToLand(1000, 5), 4);
  EXPECT_EQ(W::WaveSizeToLand(3, 5), 3);
  // Without landing points nothing may land; any result of 0 or less says so, and the exact value
  // is left open.
  EXPECT_LE(W::WaveSizeToLand(3, 0), 0);
}

TEST_F(GrasshopperStreet, CreationRestoresWhatWasStored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Keys start with the street's number, 2. A missing or NaN time restores 60 s, and a count of 0
  // or less is replaced by a new wave of 2 to 4 rather than leaving a wave with nobody in it.
  const StoredWave cases[] = {
      {"nothing stored", [](Global&) {}, false, false, 0, 0, 0},
      {"warning at 7", [](Global& g) { g.SetBoolCache("2HasWarningInScene", true); g.SetFloatCache("2WarningLeftTime", 7); },
       true, false, 10, 0, 0},
      {"warning, no time", [](Global& g) { g.SetBoolCache("2HasWarningInScene", true); }, true, false, 60, 0, 0},
      {"warning at NaN", [nan](Global& g) { g.SetBoolCache("2HasWarningInScene", true); g.SetFloatCache("2WarningLeftTime", nan); },
       true, false, 60, 0, 0},
      {"wave of 3", [](Global& g) { g.SetBoolCache("2_HasGrasshopperInScene", true); g.SetIntCache("2grasshoppersNum", 3); },
       false, true, 0, 3, 3},
      {"wave of 0", [](Global& g) { g.SetBoolCache("2_HasGrasshopperInScene", true); g.SetIntCache("2grasshoppersNum", 0); },
       false, true, 0, 2, 4},
      {"wave of -1", [](Global& g) { g.SetBoolCache("2_HasGrasshopperInScene", true); g.SetIntCache("2grasshoppersNum", -1); },
       false, true, 0, 2, 4},
  };
  for (const StoredWave& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, so each case tears that down and starts again;
    // otherwise keys stored by one case would leak into the next. The last case is torn down by
    // the framework.
    TearDown();
    SetUp();
    Scene* scene = Seaside([&] { c.store(Global::Instance()); });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Wave().HasWarningInScene, c.warning);
    EXPECT_EQ(Wave().HasGrasshopperInScene, c.wave);
    if (c.warning) {
      // The tolerance allows for the little time that passes while the street finishes loading.
      EXPECT_NEAR(Wave().WarningLeftTime(), c.warningLeft, 0.1);
      EXPECT_NE(Wave().SonicWaveArea(), nullptr);
    }
    if (c.wave) {
      const int n = static_cast<int>(Wave().Grasshoppers().size());
      EXPECT_GE(n, c.minCount);
      EXPECT_LE(n, c.maxCount);
    }
    if (!c.warning && !c.wave) {
      EXPECT_NEAR(Wave().LeftTickTime(), 180, 0.1);
    }
  }
}

TEST_F(GrasshopperStreet, ThiefHoldAndTheSonicWaveDrivesTheWaveOff) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  // With 20 s of the cool-down left the thief is free to come; with 10 s left he is held back. The
  // limit lies between the two.
  GameSeconds(160);
  EXPECT_FALSE(Wave().IsPlayingGrasshopper) << "more than NotThief seconds left";
  GameSeconds(10);
  EXPECT_TRUE(Wave().IsPlayingGrasshopper);
  RunTo(false);
  ASSERT_NE(Wave().SonicWaveArea(), nullptr);
  GrasshopperDefenseArea& pad = *Wave().SonicWaveArea();
  Stand(pad, *scene->GetPlayer(), 0.98f);
  EXPECT_FALSE(Wave().HaveSonicWave()) << "under a second";
  // Time on the pad adds up: 0.98 + 0.04 passes one second. PlayerStay is called directly, as a
  // second PlayerEnter would begin a new visit.
  pad.PlayerStay(*scene->GetPlayer(), 0.04f);
  EXPECT_TRUE(Wave().HaveSonicWave());
  EXPECT_TRUE(Shown(*scene, "SonicWave"));
  // The default passed is true, so a false result proves the key was written and the free use is
  // spent.
  EXPECT_FALSE(Global::Instance().GetBoolCache("fristTimeSonicWave", true));

  // Steps single frames to stop right where the warning ends; a whole game second would run past
  // the moment when the thief is still held.
  for (int i = 0; i < 200 && Wave().HasWarningInScene; ++i) app->Frame();
  EXPECT_TRUE(Wave().IsPlayingGrasshopper) << "kept until the first cool-down frame after";
  EXPECT_FALSE(Wave().HasGrasshopperInScene) << "no grasshopper comes";
  EXPECT_TRUE(Wave().Grasshoppers().empty());
  EXPECT_EQ(Wave().InsecticideArea(), nullptr);
  EXPECT_TRUE(Shown(*scene, "SonicWave/Effect"));
  EXPECT_GT(Wave().LeftTickTime(), 170) << "the cool-down restarts";
  GameSeconds(2.2);
  EXPECT_FALSE(Shown(*scene, "SonicWave"));
  EXPECT_FALSE(Wave().IsPlayingGrasshopper);
}

TEST_F(GrasshopperStreet, SwatsMoveTheGrasshopperAndInsecticideKillsAtOnce) {
  Scene* scene = Seaside([] { Global::Instance().SetBoolCache("2fristTimePlay", false); });
  ASSERT_NE(scene, nullptr);
  RunTo(true);
  Player& player = *scene->GetPlayer();
  Grasshopper* g = Landed();
  ASSERT_NE(g, nullptr);
  player.SetDeinsectization();
  engine::GameObject* swatter = engine::GameObject::Find("CatchLocust");
  ASSERT_NE(swatter, nullptr);
  CaptureGrasshopperArea* swat = swatter->GetComponent<CaptureGrasshopperArea>();
  ASSERT_NE(swat, nullptr);
  GrasshopperTargetPoint* first = g->Target();
  // One swat leaves 2 hit points and sends the grasshopper to another point; until it lands again,
  // further swats do nothing.
  swat->Swat(*g);
  EXPECT_EQ(g->Hp, 2);
  EXPECT_TRUE(g->IsFlying) << "just hit: immune";
  EXPECT_NE(g->Target(), first) << "a new free point";
  swat->Swat(*g);
  EXPECT_EQ(g->Hp, 2) << "a flying grasshopper is not hit again";
  // Waits for the next landed grasshopper, which need not be the one just hit.
  g = Landed();
  ASSERT_NE(g, nullptr);

  // The insecticide pad: free the first time, and then every swat kills.
  for (int i = 0; i < 10 && !Wave().InsecticideArea(); ++i) app->Frame();
  ASSERT_NE(Wave().InsecticideArea(), nullptr);
  Stand(*Wave().InsecticideArea(), player, 1.02f);
  ASSERT_TRUE(Wave().HaveInsecticide);
  while (Grasshopper* next = Landed()) {
    Wave().HitGrasshopper(*next);
    EXPECT_LE(next->Hp, 0);
    // The one just hit stays listed until its death is finished, so a size of 1 means no other is
    // left.
    if (Wave().Grasshoppers().size() <= 1) break;
    GameSeconds(0.6);
  }
  GameSeconds(0.6);
  EXPECT_FALSE(Wave().HasGrasshopperInScene);
  EXPECT_FALSE(player.IsDeinsectization());
  EXPECT_FALSE(Withered(*scene, 1010051));
}

// Drives a single landing point by hand, with no game frames in between, so only the Tick
// arguments count as time: 2.9 s leaves the farm healthy and another 0.1 s makes the 3 s that
// wither it. Departure does not heal; only ClearGrasshopper does.
TEST_F(GrasshopperStreet, LandingPointWithersItsFarmsAfterThreeSeconds) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  GrasshopperTargetPoint* point = Wave().Targets().front().Get();
  point->Tick(0);  // resolves its farm
  ASSERT_FALSE(point->Farms().empty());
  point->GrasshopperArrived();
  point->Tick(2.9f);
  EXPECT_FALSE(point->IsIll());
  EXPECT_FALSE(Withered(*scene, 1010051));
  point->Tick(0.1f);
  EXPECT_TRUE(point->IsIll());
  EXPECT_TRUE(Withered(*scene, 1010051));
  point->GrasshopperLeave();
  EXPECT_TRUE(Withered(*scene, 1010051)) << "stays withered after the grasshopper left";
  point->ClearGrasshopper();
  EXPECT_FALSE(Withered(*scene, 1010051));
}

TEST_F(GrasshopperStreet, AVideoPadAnsweredAfterRemovalGrantsNothingAndLeavingStopsPendingSteps) {
  Scene* scene = Seaside([] {
    Global::Instance().SetBoolCache("fristTimeSonicWave", false);
    Global::Instance().SetBoolCache("2fristTimePlay", false);
  });
  ASSERT_NE(scene, nullptr);
  RunTo(false);
  GrasshopperDefenseArea* pad = Wave().SonicWaveArea();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->VideoNeeded());
  GrasshopperDefenseArea::RewardCallback answer;
  // Keeps the callback instead of playing an advert, which lets the test choose when and how the
  // answer comes.
  pad->showRewardedAd = [&](const std::string&, ADType type, GrasshopperDefenseArea::RewardCallback cb) {
    EXPECT_EQ(type, ADType::SonicWave);
    answer = std::move(cb);
  };
  Stand(*pad, *scene->GetPlayer(), 1.02f);
  ASSERT_TRUE(answer);
  answer("AdFail");
  EXPECT_TRUE(pad->NotEnoughShown());
  EXPECT_FALSE(Wave().HaveSonicWave());
  // After a failure the pad can be used again, and this second stay asks for another video,
  // replacing the stored callback.
  Stand(*pad, *scene->GetPlayer(), 1.02f);
  // The pad is removed here, so `pad` must not be used afterwards; only the kept callback is still
  // called.
  RunTo(true);  // the warning ends while the advert plays
  answer("AdSuccess");
  EXPECT_FALSE(Wave().HaveSonicWave()) << "the pad is gone; nothing is granted";

  // A kill pending when the street is left acts on nothing later; the stored count leaves it out.
  for (int i = 0; i < 10 && !Wave().InsecticideArea(); ++i) app->Frame();
  ASSERT_NE(Wave().InsecticideArea(), nullptr);
  Stand(*Wave().InsecticideArea(), *scene->GetPlayer(), 1.02f);
  ASSERT_TRUE(Wave().HaveInsecticide);
  Grasshopper* g = Landed();
  ASSERT_NE(g, nullptr);
  // Counted before the hit, because the victim remains listed while its death is pending. With 3
  // alive, 2 must be stored and come back.
  const int alive = static_cast<int>(Wave().Grasshoppers().size());
  Wave().HitGrasshopper(*g);
  scene = EnterAgain(*scene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Global::Instance().GetIntCache("2grasshoppersNum", -1), alive - 1);
  EXPECT_TRUE(Wave().HasGrasshopperInScene) << "the wave comes back";
  EXPECT_EQ(static_cast<int>(Wave().Grasshoppers().size()), alive - 1);
  EXPECT_TRUE(Wave().HaveInsecticide) << "the insecticide in use comes back with it";
  EXPECT_EQ(Wave().InsecticideArea(), nullptr);
  // Long enough for the kill left pending on departure to have fired, had it survived, and it must
  // not touch the restored wave.
  GameSeconds(1);
  EXPECT_TRUE(Wave().HasGrasshopperInScene);
}

}  // namespace
}  // namespace game
