#pragma once
// The cash register: while worked, the head of its checkout line is priced and paid in bills that
// fly onto the counter's pile; the player standing in the pick-up zone takes the counter into the
// profile cash a few bills every physics step; a thief may take the whole counter.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/cash_register_links.h"
#include "game/buildings/cash_register_pile.h"
#include "game/buildings/owner_interfaces.h"

namespace game {

inline constexpr int kEventGuideCashing = 128;
inline constexpr int kEventGuideTakeMoney = 129;

class CashRigster : public Building, public IZoneOwner {
 public:
  static constexpr int ROW = cash_pile::ROW;
  static constexpr int COL = cash_pile::COL;
  static constexpr int LAYER = cash_pile::LAYER;
  static constexpr int MAX_LAYER = cash_pile::MAX_LAYER;
  static constexpr int MAX_SHOW = cash_pile::MAX_SHOW;

  CashRigster() = default;
  CashRigster(const CashRigster& other);

  engine::Handle<engine::Transform> WorkPonit;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  // A desktop quit comes without a trip to the background first: the state is stored all the same.
  void OnApplicationQuit() override { OnApplicationPause(true); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  engine::Transform* GetWorkTrans() override { return WorkPonit.Get(); }

  bool CanCheckout(ICheckoutCustomer& customer);
  void EnterCheckout(ICheckoutCustomer& customer);
  // Held by handle: a pending theft whose thief has gone is dropped.
  void StealMoney(std::weak_ptr<ICashThief> thief);
  int GetTotalCash() const { return cash_pile::ClampToInt(_totalNum); }
  void SuccessCharged();

  void TriggerEnter(StationWorker& role, engine::Transform& t) override;
  void TriggerExit(StationWorker& role, engine::Transform& t) override;
  void TriggerStay(StationWorker& role, engine::Transform& t) override;

  // The frame and physics-step work, callable by tests without the engine loop.
  void Tick(float dt);
  void PickUpEnter();
  void PickUpStay(StationWorker* role, engine::Vec3 rootPosition, float stepTime);
  void PickUpExit();

  // Writes the counter under its key.
  void SaveCounter() const;
  std::string CounterKey() const;

  // For tests and the tutorial overlay.
  std::int64_t TotalNum() const { return _totalNum; }
  int MoneyParValue() const { return _moneyParValue; }
  int ThiefNum() const { return _thiefNum; }
  size_t ShownBills() const { return _cashList.size(); }
  cash_pile::Slot NextSlot() const { return {_currentHeight, _cashRow, _cashCol}; }
  bool InCheckout() const { return _inCheckout; }
  bool IsPutMoney() const { return _isPutMoney; }
  bool IsTakeMoney() const { return _isTakeMoney; }
  engine::Transform* CashRoot() const { return _cashRoot.Get(); }
  const std::vector<engine::Handle<engine::GameObject>>& CashList() const { return _cashList; }

 private:
  struct Checkout {
    ICheckoutCustomer* customer = nullptr;
    float waited = 0;
    bool priced = false;
    std::int64_t price = 0;
  };

  void RecalcHeight();
  void RunCheckout(float dt);
  void LaunchBills(ICheckoutCustomer& customer, std::int64_t price);
  void FinishCheckout(ICheckoutCustomer* customer);
  void RunTheft();
  void StopPickUpSound();
  engine::GameObject* NewBill();

  std::int64_t _totalNum = 0;
  std::vector<engine::Handle<engine::GameObject>> _cashList;
  engine::Handle<engine::Transform> _cashRoot;
  bool _inCheckout = false;
  bool _isPutMoney = false;
  bool _isTakeMoney = false;
  int _singleTakeNum = cash_pile::kSingleTakeNum;
  int _currentHeight = 0, _cashRow = 0, _cashCol = 0;
  int _moneyParValue = 1;
  int _thiefNum = 200;
  int _cashBgId = -1;
  bool _isPlaySound = false;
  float _timerSound = 0;
  std::function<void()> _chargedSucced;
  int _ift = -1;
  std::int64_t _enterGold = 0;
  Checkout _checkout;
  bool _checkoutRunning = false;
  std::weak_ptr<ICashThief> _theft;
  bool _theftPending = false;
  // Flights and timers under way check this; a disabled register drops them.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
