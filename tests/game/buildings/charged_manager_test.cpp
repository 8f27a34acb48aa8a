/*
 * Steps the charge of a work station, the time a worker must stand there before it takes over the
 * work, and checks completion, breaking off, takeover, refusal and sounds. StartCharged without a
 * worker only asks whether charging is possible; with one it begins, and Frame feeds in time until
 * the worker moves from StayCharged to Worker. The scripted workers and the world record what the
 * station does to them.
 */
#include <gtest/gtest.h>

#include "building_test_support.h"
#include "game/buildings/charged_manager.h"

namespace game::test {
namespace {

class ChargedManagerTest : public ::testing::Test {
 protected:
  World world;
  ChargedManager cm;
  int successes = 0;
  void Frame(float dt) { cm.UpdateCharged(dt, [this] { ++successes; }); }
};

// Three frames reach 0.9 s, which is not enough, and the fourth reaches 1.2 s. The timer keeps the
// overshoot instead of being cut to the limit.
TEST_F(ChargedManagerTest, ChargeCompletesOnTheFourthFrameAtPointThreeSeconds) {
  ScriptedWorker player(true);
  ASSERT_TRUE(cm.StartCharged());
  cm.StartCharged(player);
  EXPECT_EQ(player.status, ChargedStatus::CS_START);
  EXPECT_EQ(player.icon, "pelm_lighting_g");
  EXPECT_EQ(player.station, &cm);
  EXPECT_TRUE(cm.IsCharging());
  for (int frame = 1; frame <= 3; ++frame) {
    Frame(0.3f);
    EXPECT_EQ(cm.Worker, nullptr) << frame;
    EXPECT_EQ(player.status, ChargedStatus::CS_ING);
  }
  Frame(0.3f);
  EXPECT_EQ(cm.Worker, &player);
  EXPECT_EQ(cm.StayCharged, nullptr);
  EXPECT_FLOAT_EQ(cm.StayTimer, 1.2f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(player.status, ChargedStatus::CS_NONE);
  EXPECT_FALSE(player.attach);  // the carried stack hides while working
  EXPECT_FALSE(cm.IsCharging());
}

TEST_F(ChargedManagerTest, BreakingOffMidChargeFreesTheStationAndStopsTheSound) {
  ScriptedWorker player(true);
  int cleared = 0;
  cm.ClearWorkHandle = [&] { ++cleared; };
  cm.StartCharged(player);
  Frame(0.5f);
  // Kept in a local, so the check below does not depend on what the station holds after clearing.
  const int chargeSound = cm.ChargedAudioId();
  ASSERT_NE(chargeSound, -1);
  cm.ClearWorkStatus(player, nullptr);
  EXPECT_EQ(world.stopped, std::vector<int>{chargeSound});
  EXPECT_EQ(cm.StayCharged, nullptr);
  EXPECT_EQ(player.station, nullptr);
  EXPECT_TRUE(cm.CanEnterCharged());
  EXPECT_EQ(cleared, 1);
  // Standing still again starts from zero.
  cm.StartCharged(player);
  EXPECT_FLOAT_EQ(cm.StayTimer, 0);
  // Would complete the charge if the first 0.5 s were kept, as 0.5 + 0.9 is 1.4 s.
  Frame(0.9f);
  EXPECT_EQ(cm.Worker, nullptr);
}

TEST_F(ChargedManagerTest, ThePlayerTakesOverAStaffedStation) {
  ScriptedWorker cook(false), player(true);
  cm.StartCharged(cook);
  Frame(1.0f);
  ASSERT_EQ(cm.Worker, &cook);
  // Gives the takeover something to clear: both marks must be gone once the player has the
  // station.
  cook.dozing = true;
  cook.progressShown = true;
  EXPECT_TRUE(cm.StartCharged());  // a worked station can still be charged at
  EXPECT_FALSE(cm.CanEnterCharged());
  cm.StartCharged(player);
  Frame(0.5f);
  EXPECT_EQ(cm.Worker, &cook);  // taken over: the old worker works on meanwhile
  Frame(0.5f);
  EXPECT_EQ(cm.Worker, &player);
  EXPECT_EQ(cook.station, nullptr);
  EXPECT_FALSE(cook.dozing);
  EXPECT_FALSE(cook.progressShown);
}

// A starting charge cancels the mark of a worker on the way. CanEnterCharged then stays false
// through charging and working, until ClearWorkStatus frees the station.
TEST_F(ChargedManagerTest, StaffIsRefusedWhileSomeoneChargesOrWorks) {
  ScriptedWorker player(true), cook(false);
  cook.station = nullptr;
  cm.WorkerIsOnTheWay = true;
  cm.StartCharged(player);
  EXPECT_FALSE(cm.WorkerIsOnTheWay);
  EXPECT_FALSE(cm.CanEnterCharged());
  Frame(1.0f);
  EXPECT_FALSE(cm.CanEnterCharged());
  cm.ClearWorkStatus(player, nullptr);
  EXPECT_TRUE(cm.CanEnterCharged());
}

TEST_F(ChargedManagerTest, OnlyThePlayerHearsChargeAndWork) {
  ScriptedWorker cook(false);
  cm.StartCharged(cook);
  Frame(1.0f);
  cm.PlayWorkAudio(12);
  EXPECT_TRUE(world.sounds.empty());

  ChargedManager station;
  ScriptedWorker player(true);
  station.StartCharged(player);
  // The callback may be empty; the charge completes all the same, as the work sound shows.
  station.UpdateCharged(1.0f, nullptr);
  station.PlayWorkAudio(12);
  station.PlayWorkAudio(12);  // one sound per piece of work
  ASSERT_EQ(world.sounds.size(), 2u);
  EXPECT_EQ(world.sounds[0], (std::pair<int, std::string>{25, "Scene"}));
  EXPECT_EQ(world.sounds[1], (std::pair<int, std::string>{12, "Scene"}));
  // Stopping ends the current piece of work for the sound, so the next call plays again.
  station.StopWorkAudio();
  station.PlayWorkAudio(12);
  EXPECT_EQ(world.sounds.size(), 3u);
}

}  // namespace
}  // namespace game::test
