// A process whose register checks guests out and whose player picks the bills up is killed at
// random points; every time the store must hold cash + counter equal to what was earned: a bill
// neither lost nor collected twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "building_test_support.h"
#include "cash_register_test_support.h"
#include "engine/store/settings_store.h"
#include "engine/store/temp_dir.h"
#include "game/killed_child.h"
#include "game/buildings/cash_register.h"
#include "game/data/stage_rows.h"

namespace game::test {
namespace {

constexpr const char* kCashKey = "Cash";
constexpr const char* kEarnedKey = "CrashTest.Earned";
// Has to match the key the register itself saves under: scene 1 and building 50001, both set up in
// the child below.
constexpr const char* kCounterKey = "1_50001_cash";

// Runs in the child process and has no normal end. The exit codes tell the parent what went wrong:
// 2 for a store that did not open, 3 for a checkout that did not finish, 4 for a failed progress
// write. _exit skips the exit handlers inherited from the test program.
[[noreturn]] void CheckOutAndPickUpUntilKilled(const std::string& path, int progress) {
  World world;
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(path).store;
  if (!store) _exit(2);
  TBUnlockBase unlock;
  unlock.Id = 1005;
  unlock.SalmonPrice = "25";
  auto& l = CashRegisterLinks::Current();
  l = CashRegisterLinks{};
  l.store = store.get();
  l.stageCash = [] { return 10; };
  l.lastUnlock = [&]() -> const TBUnlockBase* { return &unlock; };
  l.cash = [&]() -> std::int64_t { return store->GetInt(kCashKey, 0); };
  // As the profile does: every change of cash is saved at once.
  l.addCash = [&](std::int64_t a) {
    store->SetInt(kCashKey, store->GetInt(kCashKey, 0) + static_cast<int>(a));
    store->Save();
  };
  l.foodAdditive = [] { return 1.0f; };
  l.fireworksRunning = [] { return false; };
  l.checkOutSpeed = [] { return 1.0f; };
  l.inMainGuide = [] { return false; };
  l.setCashIsEnough = [](bool) {};
  l.sendCashTakeEvent = [](int, int, int) {};
  BuildingWorld::Current().sceneId = [] { return 1; };

  auto* root = engine::GameObject::Create("Register");
  root->SetActive(false);
  engine::GameObject::Create("CashPoint", &root->transform());
  auto* work = engine::GameObject::Create("WorkPoint", &root->transform());
  auto* reg = root->AddComponent<CashRigster>();
  reg->BuildingId = 50001;
  reg->WorkPonit = &work->transform();
  root->SetActive(true);
  ScriptedWorker cashier{false}, player{true};
  // Flights land before the register ticks, so it sees their results in the same frame.
  auto frame = [&](float dt) {
    world.TickFlights(dt);
    reg->Tick(dt);
  };
  // Staffs the register with a worker who is not the player before the first guest arrives.
  reg->GetChargedManager().StartCharged(cashier);
  frame(1.0f);
  for (int step = 0;; ++step) {
    {
      // What the guest paid is counted with the register's own commit of its counter.
      engine::SaveBatch batch(*store);
      // Earnings are measured as the rise of the counter, not worked out from prices, so the test
      // does not depend on the price formula. The batch ends with this block, before any pick-up.
      const std::int64_t before = reg->TotalNum();
      CheckoutCustomer guest;
      guest.foods = {21001};
      reg->EnterCheckout(guest);
      // Allows 40 frames of 0.1, four seconds of game time, before the checkout is given up as
      // stuck.
      for (int i = 0; i < 40 && !guest.finished; ++i) frame(0.1f);
      if (!guest.finished) _exit(3);
      store->SetInt(kEarnedKey, store->GetInt(kEarnedKey, 0) + static_cast<int>(reg->TotalNum() - before));
      store->Save();
    }
    // Steps 2, 5, 8 and so on pick up, so a kill can find bills on the counter, in cash or partway
    // between.
    if (step % 3 == 2) {
      reg->PickUpEnter();
      for (int i = 0; i < 4; ++i) reg->PickUpStay(&player, {0, 0, -2}, 0.02f);
      reg->PickUpExit();
      frame(0.3f);
    }
    const char tick = 1;
    // One byte per finished step lets the parent count progress through the pipe.
    if (write(progress, &tick, 1) != 1) _exit(4);
  }
}

TEST(CashRegisterCrash, KilledBetweenCheckoutsAndPickUpsCountsEveryBillOnce) {
  ::testing_support::TempDir dir;
  // The same file serves all 30 rounds, so totals build up and each child continues from what the
  // last kill left behind.
  const std::string path = dir.File("settings.db");
  // The fixed seed repeats the chosen step counts and delays, though the exact point of the kill
  // still depends on scheduling.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> stepsBeforeKill(1, 12);
  // A short extra delay moves the kill away from the step boundary and into the work of the next
  // step.
  std::uniform_int_distribution<int> spinMicros(0, 300);
  int cashSeen = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const int steps = stepsBeforeKill(rng);
    const testing_support::KillResult run = testing_support::PlayUntilKilled(
        [&](int fd) { CheckOutAndPickUpUntilKilled(path, fd); }, steps, std::chrono::microseconds(spinMicros(rng)));
    ASSERT_TRUE(run.killed) << "child exit " << run.exitCode;
    // The child keeps running until the kill arrives, so it may have finished more steps than
    // asked for.
    ASSERT_GE(run.stepsSeen, steps);

    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(path).store;
    ASSERT_NE(store, nullptr);
    const int cash = store->GetInt(kCashKey, 0), counter = store->GetInt(kCounterKey, 0);
    EXPECT_EQ(cash + counter, store->GetInt(kEarnedKey, 0)) << "cash " << cash << " counter " << counter;
    cashSeen = cash;
  }
  // With cash still at zero the sum above would hold without a single bill having been moved.
  EXPECT_GT(cashSeen, 0);  // pick-ups did happen
}

}  // namespace
}  // namespace game::test
