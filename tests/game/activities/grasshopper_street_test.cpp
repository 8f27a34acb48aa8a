// The grasshopper wave of the second street through the real start-up, on a profile with the wine
// workshop (its sheds are the farms) and the wave's unlock bought.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/activities/grasshopper.h"
#include "game/activities/grasshopper_defense_area.h"
#include "game/activities/grasshopper_target_point.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/buildings/farm.h"
#include "game/characters/player.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "../world/startup_chain.h"

namespace game {
namespace {

constexpr double kSpeed = 8;

struct GrasshopperStreet : StartupChain {
  void SetUp() override {
    Global::ResetForTests();
    GamePlayManager::ResetForTests();
    StartupChain::SetUp();
  }
  // Game seconds at the run's speed.
  void GameSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kSpeed / 60) app->Frame();
  }
  Scene* Seaside() {
    Scene* scene = BootIntoFirstStreet();
    if (!scene) return nullptr;
    for (int i = 0; i < 20; ++i) app->Frame();
    LockingData seaside(2);
    seaside.AddUnlock(2001);
    seaside.AddUnlock(2004);
    seaside.AddUnlock(2008);
    seaside.Save();
    Global::Instance().AddUnlockScene(2);
    app->CurrentGame()->SwitchScene(2, false);
    for (int i = 0; i < 120 && !scene->IsCompelted(); ++i) app->Frame();
    engine::Engine::Current().SetTimeScale(kSpeed);
    return scene->IsCompelted() ? scene : nullptr;
  }
  static bool Withered(Scene& scene, int id) {
    engine::Transform* root = scene.GetBuildingById(id)->GetBuildingRoot();
    return root->gameObject().GetComponent<Farm>()->healthState == HealthState::illness;
  }
};

TEST_F(GrasshopperStreet, AWaveWarnsLandsWithersIsSwattedAndHealsTheSheds) {
  Scene* scene = Seaside();
  ASSERT_NE(scene, nullptr);
  auto* wave = GrasshopperWaveManager::Current();
  ASSERT_NE(wave, nullptr);
  ASSERT_FALSE(wave->IsInert());
  ASSERT_TRUE(GamePlayManager::Instance().IsGrasshopperBuildingUnlock);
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
  EXPECT_EQ(wave->SonicWaveArea(), nullptr);
  GameSeconds(12);  // flown in and sat 3 s
  EXPECT_TRUE(Withered(*scene, 1010051) || Withered(*scene, 1010061));
  ASSERT_NE(wave->InsecticideArea(), nullptr);

  // Swat every landed grasshopper until the wave is over (the chef faces away from the street).
  Player* player = scene->GetPlayer();
  for (int round = 0; round < 40 && wave->HasGrasshopperInScene; ++round) {
    for (auto& h : wave->Grasshoppers()) {
      Grasshopper* g = h.Get();
      if (!g || g->IsFlying) continue;
      player->SetPosition(g->transform().position() + engine::Vec3{0, 0, 3});
      GameSeconds(0.5);
      player->SetPosition(g->transform().position() + engine::Vec3{0, 0, 0.9f});
      GameSeconds(2);
      break;
    }
    GameSeconds(1);
  }
  EXPECT_FALSE(wave->HasGrasshopperInScene);
  EXPECT_FALSE(Withered(*scene, 1010051));
  EXPECT_FALSE(Withered(*scene, 1010061));
  EXPECT_FALSE(player->IsDeinsectization());
}

}  // namespace
}  // namespace game
