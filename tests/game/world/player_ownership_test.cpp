// Who owns the player: the stick moves the chef only while no tour, staged play or detective
// cut scene holds it, as the installed world links report it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/buildings/building_world.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/fishing_farm.h"
#include "game/characters/character_world.h"
#include "game/progress/game_play_manager.h"
#include "game/ui/joystick_form.h"
#include "game/world/building_links.h"
#include "game/world/camera_manager.h"
#include "game/world/character_links.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// One row: playing, invest and tour are put into the managers, and canMove is the answer expected
// from the stick. The text in what becomes the test's name, so it must be unique and hold just
// letters, digits and underscores.
struct OwnershipCase {
  const char* what;
  bool playing;
  InvestagationState invest;
  bool tour;
  bool canMove;
};

class PlayerOwnership : public ::testing::TestWithParam<OwnershipCase> {
 protected:
  void SetUp() override { LinkCharactersToWorld(); }
  // The managers are singletons that outlive the test, so the values of the "free" row are put
  // back; otherwise a held player would leak into the next case.
  void TearDown() override {
    GamePlayManager::Instance().SetPlayerCanMove(false);
    GamePlayManager::Instance().InvestState = InvestagationState::IS_END;
    CameraManager::Instance().SetAutoFollow(false);
  }
  engine::Engine engine;
};

TEST_P(PlayerOwnership, StickMovesOnlyWhileNothingOwnsThePlayer) {
  const OwnershipCase& c = GetParam();
  // True means that a play holds the player, whatever the setter's name suggests: the staged_play
  // row passes true and expects the stick to be dead.
  GamePlayManager::Instance().SetPlayerCanMove(c.playing);
  GamePlayManager::Instance().InvestState = c.invest;
  CameraManager::Instance().SetAutoFollow(c.tour);
  auto* form = engine::GameObject::Create("JoystickUI")->AddComponent<JoystickForm>();
  EXPECT_EQ(form->CanMove(), c.canMove);
}

// Each owner is tried alone and is enough to stop the stick. Of the investigation states listed,
// IS_ANIM_PLAY blocks, while IS_START and IS_INVEST_ING leave the player free.
INSTANTIATE_TEST_SUITE_P(
    Owners, PlayerOwnership,
    ::testing::Values(OwnershipCase{"free", false, InvestagationState::IS_END, false, true},
                      OwnershipCase{"staged_play", true, InvestagationState::IS_END, false, false},
                      OwnershipCase{"detective_cut_scene", false, InvestagationState::IS_ANIM_PLAY, false, false},
                      OwnershipCase{"theft_reported", false, InvestagationState::IS_START, false, true},
                      OwnershipCase{"investigating", false, InvestagationState::IS_INVEST_ING, false, true},
                      OwnershipCase{"camera_tour", false, InvestagationState::IS_END, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The first two flags set the scene; paused is the answer expected for both piers, not just the
// one being worked.
struct PierCase {
  const char* what;
  bool playerAtAPier;
  bool playing;
  bool paused;
};

class PiersDuringTheFishingGame : public ::testing::TestWithParam<PierCase> {
 protected:
  // The whole link table is copied for TearDown, then the tested link is emptied, so that a
  // function found there later was put there by LinkBuildingsToWorld and not by an earlier test.
  void SetUp() override {
    saved_ = ProducerWorld::Current();
    ProducerWorld::Current().fishGameRunning = nullptr;
    LinkBuildingsToWorld();
  }
  // FishBuild may point at a pier made by this test. It is cleared while the engine member still
  // exists, because the singleton would otherwise keep the pointer after the test is over.
  void TearDown() override {
    GamePlayManager::Instance().SetPlayerCanMove(false);
    GamePlayManager::Instance().FishBuild = nullptr;
    ProducerWorld::Current() = saved_;
  }
  ProducerWorld saved_;
  engine::Engine engine;
};

TEST_P(PiersDuringTheFishingGame, EveryPierStandsStillOnlyWhileThePlayerFishes) {
  const PierCase& c = GetParam();
  auto* worked = engine::GameObject::Create("Pier")->AddComponent<FishingFarm>();
  auto* other = engine::GameObject::Create("Pier2")->AddComponent<FishingFarm>();
  // Just one pier is handed to the manager. The other is never named, yet must give the same
  // answer, since the pause holds for all piers at once.
  if (c.playerAtAPier) GamePlayManager::Instance().FishBuild = worked;
  GamePlayManager::Instance().SetPlayerCanMove(c.playing);
  ASSERT_TRUE(ProducerWorld::Current().fishGameRunning);
  EXPECT_EQ(ProducerWorld::Current().fishGameRunning(*worked), c.paused);
  EXPECT_EQ(ProducerWorld::Current().fishGameRunning(*other), c.paused);
}

// Neither condition is enough alone: a pier without a running play gives false, and so does a play
// without a pier. Both together give true.
INSTANTIATE_TEST_SUITE_P(Piers, PiersDuringTheFishingGame,
                         ::testing::Values(PierCase{"nobody_fishing", false, false, false},
                                           PierCase{"player_at_a_pier", true, false, false},
                                           PierCase{"another_play_runs", false, true, false},
                                           PierCase{"fishing_game", true, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The cutting kitchen waits for the car while one stands at its stop or the player carries its fish.
TEST(CuttingKitchenBigFish, SeesTheCarAndTheCarriedFishOfTheSpecialPlays) {
  // saved is a copy while w refers to the live table, so the assignments below change what the
  // buildings use until the last line restores it.
  BuildingWorld saved = BuildingWorld::Current();
  BuildingWorld& w = BuildingWorld::Current();
  // Emptied before linking, so the calls below can reach nothing but what LinkBuildingsToWorld
  // installs.
  w.bigFishCarWaiting = w.playerHoldsBigFish = nullptr;
  w.clearHoldBigFish = nullptr;
  LinkBuildingsToWorld();
  GamePlayManager& plays = GamePlayManager::Instance();
  plays.HasFishCar = true;
  plays.IsHoldBigFish = true;
  EXPECT_TRUE(w.bigFishCarWaiting());
  EXPECT_TRUE(w.playerHoldsBigFish());
  w.clearHoldBigFish();  // a big fish was served
  EXPECT_FALSE(plays.IsHoldBigFish);
  // The links read the flags at the time of the call: the same function that answered true above
  // must now answer false. This also leaves both flags down for later tests.
  plays.HasFishCar = false;
  EXPECT_FALSE(w.bigFishCarWaiting());
  BuildingWorld::Current() = saved;
}

}  // namespace
}  // namespace game
