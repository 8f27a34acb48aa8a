// A process paying into the wonder pad is killed at random points; every time the store holds
// exactly what its last commit said: the cash taken is the amount the pad holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "game/killed_child.h"
#include "game/progress/profile_test_support.h"
#include "game/world/wonder_unlock_point.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

constexpr int kStartCash = 100000;
constexpr int kPrice = 50000;

[[noreturn]] void PayUntilKilled(ProfileOnDisk& disk, int progress) {
  disk.Open();
  Global& profile = disk.profile();
  if (!profile.Init().ok) _exit(2);
  int paid = profile.GetIntCache(WonderUnlockPoint::StoreKey(2), 0);
  const int step = WonderUnlockPoint::CostOnce(kPrice);
  for (;;) {
    const int pay = WonderUnlockPoint::PayOf(profile.Cash(), step, kPrice - paid);
    if (pay > 0) {
      paid += pay;
      WonderUnlockPoint::CommitStep(2, pay, paid, nullptr);
    } else {
      // Paid off: start again on a pad of the same price, as a new street would.
      paid = 0;
      StoreBatch batch = profile.Batch();
      profile.AddCash(kPrice, CostType::None);
      profile.SetIntCache(WonderUnlockPoint::StoreKey(2), 0);
    }
    const char tick = 1;
    if (write(progress, &tick, 1) != 1) _exit(4);
  }
}

TEST(WonderPadCrash, KilledWhilePayingLosesNothing) {
  ProfileOnDisk disk;
  disk.store().SetInt("Pelmora.GuideStape", 10);
  disk.store().SetInt("Pelmora.Version", 1);
  disk.store().SetInt("Pelmora.Cash", kStartCash);
  ASSERT_EQ(disk.store().Save(), engine::StoreStatus::Ok);
  disk.Close();

  std::mt19937 rng(11);
  std::uniform_int_distribution<int> stepsBeforeKill(1, 30);
  std::uniform_int_distribution<int> spinMicros(0, 300);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const testing_support::KillResult run = testing_support::PlayUntilKilled(
        [&](int fd) { PayUntilKilled(disk, fd); }, stepsBeforeKill(rng), std::chrono::microseconds(spinMicros(rng)));
    ASSERT_TRUE(run.killed) << "child exit " << run.exitCode;
    disk.Open();
    const int cash = disk.store().GetInt("Pelmora.Cash", -1);
    const int paid = disk.store().GetInt(WonderUnlockPoint::StoreKey(2), -1);
    disk.Close();
    EXPECT_EQ(cash + paid, kStartCash) << "cash " << cash << " paid " << paid;
  }
}

}  // namespace
}  // namespace game
