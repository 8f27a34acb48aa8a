#pragma once
// What the register needs of customers, thieves, the profile and the scene. The characters and
// the profile adapt to these; until they are wired an empty hook logs "not built" and answers the
// safe "no" (no cash is added, nothing is priced from a missing row).
#include <cstdint>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {
class SettingsStore;
class Transform;
}  // namespace engine

namespace game {

struct TBUnlockBase;

// A customer at the head of the register's line.
class ICheckoutCustomer {
 public:
  virtual ~ICheckoutCustomer() = default;
  virtual const std::vector<int>& GetEatFoods() const = 0;
  virtual bool IsPaid() const = 0;  // its checkout has finished
  virtual void SetBeginCheckout() = 0;
  virtual void SetFinishCheckout() = 0;
  virtual engine::Vec3 RootPosition() const = 0;
  virtual void SetForward(engine::Vec3 forward) = 0;
  virtual engine::Transform* BubblePoint() = 0;
};

class ICashThief {
 public:
  virtual ~ICashThief() = default;
  virtual engine::Vec3 RootPosition() const = 0;
  virtual void SetMoney(int money) = 0;
  virtual void SetGotMoney(bool got) = 0;
  virtual void ShowMoney() = 0;
};

struct CashRegisterLinks {
  std::function<int()> stageCash;                   // the current stage row's Cash column
  std::function<const TBUnlockBase*()> lastUnlock;  // the scene's latest unlock row
  std::function<std::int64_t()> cash;               // the profile's cash
  std::function<void(std::int64_t amount)> addCash;  // reason CT_CASHIER
  std::function<float()> foodAdditive;               // unset: the revenue module
  std::function<bool()> fireworksRunning;
  std::function<void(std::int64_t price)> fireworksGain;  // grows the buff's gains by its scale x price
  std::function<bool(engine::Vec3 world)> onScreen;
  std::function<float()> checkOutSpeed;  // tuning record; 1 s there
  std::function<bool()> inMainGuide;
  std::function<int(engine::Transform* over)> createBubble;
  std::function<void(int id)> destroyBubble;
  std::function<void(bool enough)> setCashIsEnough;
  std::function<void(int totalGold, int sceneId, int curTakeGold)> sendCashTakeEvent;
  engine::SettingsStore* store = nullptr;  // unset: the application's

  static CashRegisterLinks& Current();
};

// Fills the empty hooks from the profile, the stage rows and the running game's unlock progress.
void WireCashRegisterLinks();

}  // namespace game
