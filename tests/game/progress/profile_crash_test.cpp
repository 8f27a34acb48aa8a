// A process that earns and pays into unlock pads is killed at random points; every time, the
// store must open and hold exactly what its last commit said: no cash lost, none paid twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "game/data/stage_readers.h"
#include "game/progress/locking_data.h"
#include "game/progress/profile_test_support.h"
#include "game/killed_child.h"

namespace game {
namespace {

using testing_support::ProfileOnDisk;

constexpr int kPadPrice = 3000;
constexpr const char* kEarnedKey = "CrashTest.Earned";

// One step of play: register income, then one paying step on the first pad on offer, and the
// unlock once a pad is paid. Reports each finished step on `progress`.
[[noreturn]] void EarnAndPayUntilKilled(ProfileOnDisk& disk, int progress) {
  disk.Open();
  Global& profile = disk.profile();
  if (!profile.Init().ok) _exit(2);
  LockingData pads = LockingData::Load(1);
  for (int step = 0;; ++step) {
    {
      StoreBatch batch = profile.Batch();
      const int earned = 1 + (step * 7) % 50;
      profile.AddCash(earned, CostType::CT_CASHIER);
      profile.SetIntCache(kEarnedKey, profile.GetIntCache(kEarnedKey, 0) + earned);
    }
    if (!pads.CurrentLockList.empty()) {
      const int pad = std::stoi(pads.CurrentLockList.front().first);
      const int paid = pads.CurrentLockList.front().second;
      const int amount = std::min({(kPadPrice + 19) / 20, profile.Cash(), kPadPrice - paid});
      if (amount > 0) pads.PayStep(pad, amount, CostType::CT_UNLOCKBUILDING);
      if (paid + amount >= kPadPrice) {
        StoreBatch batch = profile.Batch();
        pads.AddUnlock(pad);
        pads.RemoveCurrentLock(pad);
        if (const TBUnlockBase* row = Tables().Unlock(pad)) {
          for (int next : NextUnlockIds(*row))
            if (!pads.IsBought(next)) pads.AddCurrentLock(next);
        }
        pads.Save();
      }
    }
    const char tick = 1;
    if (write(progress, &tick, 1) != 1) _exit(4);
  }
}

struct Totals {
  bool opened = false;
  int cash = 0, earned = 0, paid = 0, bought = 0;
};

Totals ReadTotals(ProfileOnDisk& disk) {
  Totals t;
  disk.Open();
  if (!disk.IsOpen()) return t;
  t.opened = true;
  engine::SettingsStore& s = disk.store();
  t.cash = s.GetInt("Pelmora.Cash", -1);
  t.earned = s.GetInt(kEarnedKey, 0);
  std::optional<engine::json::Json> j = engine::json::Parse(s.GetString("LockingData1", ""), "LockingData1");
  if (j) {
    if (std::optional<LockingData> d = LockingData::FromJson(*j)) {
      for (const auto& [id, paid] : d->CurrentLockList) t.paid += paid;
      t.bought = static_cast<int>(d->UnlockedList.size());
    }
  }
  disk.Close();
  return t;
}

TEST(ProfileCrash, KilledWhileEarningAndPayingLosesNothing) {
  ProfileOnDisk disk;
  disk.store().SetInt("Pelmora.GuideStape", 10);
  disk.store().SetInt("Pelmora.Version", 1);
  disk.store().SetInt("Pelmora.Cash", 0);
  ASSERT_EQ(disk.store().Save(), engine::StoreStatus::Ok);
  disk.Close();

  std::mt19937 rng(5);
  std::uniform_int_distribution<int> stepsBeforeKill(1, 40);
  std::uniform_int_distribution<int> spinMicros(0, 300);
  int lastEarned = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    const int steps = stepsBeforeKill(rng);
    const auto spin = std::chrono::microseconds(spinMicros(rng));
    const testing_support::KillResult run =
        testing_support::PlayUntilKilled([&](int fd) { EarnAndPayUntilKilled(disk, fd); }, steps, spin);
    ASSERT_TRUE(run.killed) << "child exit " << run.exitCode;
    ASSERT_GE(run.stepsSeen, steps);

    const Totals t = ReadTotals(disk);
    ASSERT_TRUE(t.opened);
    EXPECT_GE(t.cash, 0);
    EXPECT_EQ(t.cash + t.paid + t.bought * kPadPrice, t.earned)
        << "cash " << t.cash << " paid " << t.paid << " bought " << t.bought << " earned " << t.earned;
    EXPECT_GE(t.earned, lastEarned);
    lastEarned = t.earned;
  }
  // Enough play to have bought pads and paid into more.
  const Totals end = ReadTotals(disk);
  EXPECT_GT(end.bought, 0);
}

}  // namespace
}  // namespace game
