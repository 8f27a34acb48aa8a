/*
 * Keeps the counter as a number, _totalNum, and uses spawned bill objects only to picture it. A
 * checkout passes from CanCheckout to EnterCheckout, is timed and priced in RunCheckout, and
 * LaunchBills then adds the cash and flies the bills in; PickUpStay and RunTheft take it out
 * again. _isPutMoney holds off pick-up and theft while bills are landing, and _isTakeMoney holds
 * back the next launch. The number is changed and saved before the flights start, so a dropped
 * animation does not alter the counter. Awake has to run first, because it wires the links and
 * loads the bill value and the stored cash.
 */
#include "game/buildings/cash_register.h"

#include <algorithm>
#include <optional>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/engine.h"
#include "engine/store/settings_store.h"
#include "framework/setting/setting_component.h"
#include "game/buildings/building_world.h"
#include "game/buildings/station_worker.h"
#include "game/frame/game_entry.h"
#include "game/progress/revenue_plus_module.h"

namespace game {

namespace {
constexpr int kCheckoutSound = 2;
constexpr int kPickUpSound = 27;
constexpr int kTheftSound = 16;
constexpr float kPickUpSoundMin = 0.4f;
constexpr float kTakeFlight = 0.2f;
constexpr int kGuideCashStep = 8;
constexpr int kGuideTakeStep = 9;

// A store set on the links wins over the application's own. The result is null when neither
// exists, so callers must check it.
engine::SettingsStore* CounterStore() {
  if (auto* s = CashRegisterLinks::Current().store) return s;
  fw::SettingComponent* setting = GameEntry::Setting();
  return setting != nullptr ? setting->Store() : nullptr;
}

// Without the hook the step reads as 0, which matches neither guide constant, so no guide event is
// fired.
int GuideStep() {
  auto& w = BuildingWorld::Current();
  return w.guideStep ? w.guideStep() : 0;
}
}  // namespace

// Copies only the base building and the work point; the rest starts from its defaults. Shared bill
// handles would let the copy's Awake recycle the source's pile, and a shared _life would stay
// alive after one register replaced it, so that register's old callbacks would still run.
CashRigster::CashRigster(const CashRigster& other)
    : Building(other), IZoneOwner(), WorkPonit(other.WorkPonit) {}

// Scene 3 and building 12 give "3_12_cash". Counters already stored are found by this exact text,
// so changing the format loses them.
std::string CashRigster::CounterKey() const {
  return std::to_string(_sceneId) + "_" + std::to_string(BuildingId) + "_cash";
}

void CashRigster::Awake() {
  WireCashRegisterLinks();
  Building::Awake();
  auto& w = BuildingWorld::Current();
  if (w.adoptTriggerZones) w.adoptTriggerZones(gameObject(), *this); else LogNotBuilt("trigger zones");
  _cashRoot = engine::Handle<engine::Transform>(transform().Find("CashPoint"));
  if (!_cashRoot) LOG_ERROR("cash register {}: no \"CashPoint\" child; bills pile on the register", BuildingId);

  auto& links = CashRegisterLinks::Current();
  _totalNum = 0;
  if (engine::SettingsStore* store = CounterStore()) _totalNum = std::max(0, store->GetInt(CounterKey(), 0));
  else LogNotBuilt("settings store");
  int par = 1;
  if (links.stageCash) par = links.stageCash(); else LogNotBuilt("stage rows");
  // Every bill count is a division by this value, so it must be at least 1.
  if (par <= 0) {
    LOG_ERROR("cash register {}: stage bill value {} is not positive; 1 is used", BuildingId, par);
    par = 1;
  }
  _moneyParValue = par;
  // The threshold is 200 bills' worth, multiplied in 64 bits before clamping: a bill value of 50
  // gives 10000.
  _thiefNum = cash_pile::ClampToInt(200LL * par);

  for (auto& bill : _cashList) bworld::Recycle("Cash", bill.Get());
  _cashList.clear();
  // Only whole bills are shown. A stored 1250 at 100 per bill wakes as 12 bills, one full layer,
  // while the odd 50 stays in _totalNum.
  const std::int64_t bills = _totalNum / _moneyParValue;
  const cash_pile::WakeLayout wake = cash_pile::Wake(bills);
  for (int k : wake.slots) {
    engine::GameObject* bill = NewBill();
    // A failed spawn only shortens the visible pile; _totalNum keeps the full amount.
    if (bill == nullptr) break;
    bill->transform().SetLocalPosition(cash_pile::SlotPosition(k));
    _cashList.emplace_back(bill);
  }
  _currentHeight = wake.next.height;
  _cashRow = wake.next.row;
  _cashCol = wake.next.col;
  _isPlaySound = false;
}

void CashRigster::Start() { _chargedSucced = [this] { SuccessCharged(); }; }

void CashRigster::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

// Replacing _life expires the weak pointers held by flights and timers, so their callbacks return
// before touching this register. Bills still in the air are already part of _totalNum, so the save
// below includes them, while a checkout still waiting has added nothing.
void CashRigster::OnDisable() {
  // A checkout or theft under way is dropped with the scene.
  _life = std::make_shared<int>(0);
  _checkoutRunning = false;
  _theftPending = false;
  _inCheckout = _isPutMoney = _isTakeMoney = false;
  StopPickUpSound();
  SaveCounter();
}

void CashRigster::OnApplicationPause(bool paused) {
  if (paused) SaveCounter();
}

// The stored value is 32-bit, so a larger counter is written as the int maximum.
void CashRigster::SaveCounter() const {
  engine::SettingsStore* store = CounterStore();
  if (store == nullptr) {
    LogNotBuilt("settings store");
    return;
  }
  store->SetInt(CounterKey(), cash_pile::ClampToInt(_totalNum));
  store->Save();
}

// Returns null when the spawn fails, which callers must handle. Rotation and scale are set afresh
// because a bill may have been used before; placing it is left to the caller.
engine::GameObject* CashRigster::NewBill() {
  engine::GameObject* bill = bworld::Spawn("Cash");
  if (bill == nullptr) return nullptr;
  if (_cashRoot) bill->transform().SetParent(_cashRoot.Get(), false);
  else bill->transform().SetParent(&transform(), false);
  bill->transform().SetLocalRotation(engine::Quat{});
  bill->transform().SetLocalScale({1, 1, 1});
  return bill;
}

// Derives the slot from the counter and not from _cashList, which stops growing at MAX_SHOW. Call
// it after _totalNum changes and before the slot is used.
void CashRigster::RecalcHeight() {
  const cash_pile::Slot s = cash_pile::NextSlot(_totalNum / _moneyParValue);
  _currentHeight = s.height;
  _cashRow = s.row;
  _cashCol = s.col;
}

// Checkout runs before theft, so bills launched in this frame set _isPutMoney and a pending theft
// waits for them to land. The fallback callback covers a tick that comes before Start.
void CashRigster::Tick(float dt) {
  GetChargedManager().UpdateCharged(dt, _chargedSucced ? _chargedSucced : [this] { SuccessCharged(); });
  if (_checkoutRunning) RunCheckout(dt);
  if (_theftPending) RunTheft();
}

// ---- Manning ----

void CashRigster::TriggerStay(StationWorker& role, engine::Transform& t) {
  if (!role.IsPlayer() || !role.CanCharged()) return;
  engine::Transform* work = WorkPonit.Get();
  // The contact must be the work point itself or its direct child; deeper descendants do not
  // count.
  if (work == nullptr || (&t != work && t.parent() != work)) return;
  ChargedManager& cm = GetChargedManager();
  if (!static_cast<const ChargedManager&>(cm).StartCharged()) return;  // idle: nobody charging
  cm.StartCharged(role);
}

void CashRigster::TriggerEnter(StationWorker&, engine::Transform&) {}
void CashRigster::TriggerExit(StationWorker&, engine::Transform&) {}

// Snaps the player to the work point's place and facing once charging completes. Workers that are
// not the player are left where they are.
void CashRigster::SuccessCharged() {
  StationWorker* worker = GetChargedManager().Worker;
  if (worker == nullptr || !worker->IsPlayer() || !WorkPonit) return;
  worker->SetPosition(WorkPonit->position());
  worker->SetForward(WorkPonit->forward());
  worker->PlayAction("Idle");
}

// ---- Checkout ----

bool CashRigster::CanCheckout(ICheckoutCustomer& customer) {
  if (GetChargedManager().Worker != nullptr && !_inCheckout) return true;
  // An unmanned register asks for help with one bubble. _ift holds its id and -1 means none, so
  // repeated calls do not stack bubbles, and none is made during the main guide.
  if (GetChargedManager().Worker == nullptr && !customer.IsPaid() && _ift < 0) {
    auto& links = CashRegisterLinks::Current();
    const bool guide = links.inMainGuide ? links.inMainGuide() : false;
    if (!guide) {
      if (links.createBubble) _ift = links.createBubble(customer.BubblePoint());
      else LogNotBuilt("guide bubbles");
    }
  }
  return false;
}

// Expects CanCheckout to have returned true. The customer is kept as a plain pointer, so it must
// live until FinishCheckout runs or the register is disabled. The fresh Checkout clears the wait,
// price and priced flag of the previous one.
void CashRigster::EnterCheckout(ICheckoutCustomer& customer) {
  _inCheckout = true;
  if (WorkPonit) customer.SetForward(WorkPonit->forward() * -1.0f);
  _checkout = Checkout{&customer};
  _checkoutRunning = true;
  auto& links = CashRegisterLinks::Current();
  // The comparison is strict and comes before this customer's payment: with a threshold of 10000,
  // a counter of exactly 10000 is not enough.
  if (links.setCashIsEnough) links.setCashIsEnough(_totalNum > _thiefNum); else LogNotBuilt("spawner");
  customer.SetBeginCheckout();
  if (StationWorker* worker = GetChargedManager().Worker) worker->PlayAction("Checkout");
}

void CashRigster::RunCheckout(float dt) {
  auto& links = CashRegisterLinks::Current();
  ICheckoutCustomer& customer = *_checkout.customer;
  // Pricing happens once. If the launch must then wait for the player, later frames skip this
  // block and reuse the stored price, so sounds and fireworks gains are not repeated.
  if (!_checkout.priced) {
    _checkout.waited += dt;
    const float wait = links.checkOutSpeed ? links.checkOutSpeed() : 1.0f;
    // The tolerance accepts a sum of float frame times that ends a hair below the wait.
    if (_checkout.waited + 1e-6f < wait) return;
    if (StationWorker* worker = GetChargedManager().Worker) worker->PlayAction("Idle");
    const TBUnlockBase* last = nullptr;
    if (links.lastUnlock) last = links.lastUnlock(); else LogNotBuilt("unlock progress");
    const auto& w = BuildingWorld::Current();
    std::int64_t price = cash_pile::BasePrice(customer.GetEatFoods(), last, w.itemTable ? w.itemTable() : nullptr);
    // The fireworks gain is given the price before the food multiplier.
    if (links.fireworksRunning && links.fireworksRunning() && links.fireworksGain) links.fireworksGain(price);
    const float food = links.foodAdditive ? links.foodAdditive() : RevenuePlusModule::Instance().FoodAdditive;
    _checkout.price = cash_pile::ApplyFood(price, food);
    _checkout.priced = true;
    if (links.onScreen && links.onScreen(transform().position())) bworld::PlaySound(kCheckoutSound);
  }
  if (_isTakeMoney) return;  // the player is taking the counter: wait for it
  _checkoutRunning = false;
  LaunchBills(customer, _checkout.price);
}

void CashRigster::LaunchBills(ICheckoutCustomer& customer, std::int64_t price) {
  _isPutMoney = true;
  if (GuideStep() == kGuideCashStep) bworld::Fire(kEventGuideCashing, {}, this);
  // Pays in whole bills: a price of 250 at 100 per bill puts down 2 bills and adds 200. With no
  // whole bill there is no landing to wait for, so the checkout ends at once.
  const std::int64_t n = price > 0 ? price / _moneyParValue : 0;
  if (n <= 0) {
    FinishCheckout(&customer);
    return;
  }
  // All bills land together; the first landing ends the checkout.
  auto landed = std::make_shared<bool>(false);
  std::weak_ptr<int> life = _life;
  const engine::Vec3 from = customer.RootPosition() + engine::Vec3{0, 0, 0.2f};
  ICheckoutCustomer* who = &customer;
  struct Pending { engine::GameObject* bill; std::int64_t b; engine::Vec3 local; };
  std::vector<Pending> pending;
  for (std::int64_t i = 0; i < n; ++i) {
    // _totalNum grows by one bill per pass, so each pass gets the next slot. With 239 bills on the
    // counter, the first new one takes the last shown slot and the next has b = 240, which flies
    // in but never joins _cashList.
    RecalcHeight();
    engine::GameObject* bill = NewBill();
    const std::int64_t b = _totalNum / _moneyParValue;
    engine::Vec3 local = b < MAX_SHOW ? cash_pile::SlotPosition({_currentHeight, _cashRow, _cashCol})
                                      : cash_pile::SlotPosition({_currentHeight, static_cast<int>(i % 3), static_cast<int>(i % 4)});
    if (bill != nullptr) {
      pending.push_back({bill, b, local});
      if (b < MAX_SHOW) _cashList.emplace_back(bill);
    }
    _totalNum = cash_pile::SaturatingAdd(_totalNum, _moneyParValue);
  }
  SaveCounter();
  engine::Transform* root = _cashRoot ? _cashRoot.Get() : &transform();
  for (const Pending& p : pending) {
    BuildingFlight f;
    f.trans = &p.bill->transform();
    f.startPos = from;
    f.endPos = root->TransformPoint(p.local);
    f.arc = 2;
    f.duration = 1;
    engine::Handle<engine::GameObject> bill(p.bill);
    const bool shown = p.b < MAX_SHOW;
    const engine::Vec3 local = p.local;
    // The life check must come first, since `this` may only be used while the token is alive. The
    // shared landed flag lets just one of the bills finish the checkout.
    f.onLand = [this, life, landed, who, bill, shown, local] {
      if (life.expired()) return;
      if (!*landed) {
        *landed = true;
        FinishCheckout(who);
      }
      if (!bill) return;
      if (!shown) {
        bworld::Recycle("Cash", bill.Get());
        return;
      }
      bill->transform().SetLocalPosition(local);
      bill->transform().SetLocalRotation(engine::Quat{});
      bill->transform().SetLocalScale({1, 1, 1});
    };
    p.bill->transform().SetPosition(from);
    bworld::Fly(std::move(f));
  }
}

// Ends the checkout for both sides, removes the help bubble if there is one, and clears the flags
// so that pick-up, theft and the next customer can proceed.
void CashRigster::FinishCheckout(ICheckoutCustomer* customer) {
  if (customer != nullptr) customer->SetFinishCheckout();
  if (_ift >= 0) {
    auto& links = CashRegisterLinks::Current();
    if (links.destroyBubble) links.destroyBubble(_ift); else LogNotBuilt("guide bubbles");
    _ift = -1;
  }
  _isPutMoney = false;
  _inCheckout = false;
}

// ---- Pick-up ----

void CashRigster::OnTriggerEnter(engine::Collider& other) {
  auto& w = BuildingWorld::Current();
  StationWorker* role = w.workerOf ? w.workerOf(other) : nullptr;
  if (role != nullptr && role->IsPlayer()) PickUpEnter();
}

void CashRigster::OnTriggerStay(engine::Collider& other) {
  auto& w = BuildingWorld::Current();
  StationWorker* role = w.workerOf ? w.workerOf(other) : nullptr;
  engine::Transform* root = other.gameObject().transform().root();
  PickUpStay(role, root != nullptr ? root->position() : engine::Vec3{}, static_cast<float>(engine::Physics::StepTime()));
}

void CashRigster::OnTriggerExit(engine::Collider& other) {
  auto& w = BuildingWorld::Current();
  StationWorker* role = w.workerOf ? w.workerOf(other) : nullptr;
  if (role != nullptr && role->IsPlayer()) PickUpExit();
}

// Remembers the profile's cash at entry; PickUpExit reports the difference as the amount gained.
void CashRigster::PickUpEnter() {
  _timerSound = 0;
  auto& links = CashRegisterLinks::Current();
  _enterGold = links.cash ? links.cash() : 0;
}

// Runs one step of the pick-up: the cash moves to the profile in one go, then the bills fly as
// decoration. The sound timer advances before the checks, so it measures time since entry and not
// since the first bill.
void CashRigster::PickUpStay(StationWorker* role, engine::Vec3 p, float stepTime) {
  _timerSound += stepTime;
  if (role == nullptr || !role->IsPlayer()) return;
  if (_totalNum <= 0) {
    _isTakeMoney = false;
    return;
  }
  if (_isPutMoney) return;
  if (!_isPlaySound) {
    _isPlaySound = true;
    _cashBgId = bworld::PlaySound(kPickUpSound);
    if (GuideStep() == kGuideTakeStep) bworld::Fire(kEventGuideCashing, {}, this);
  }
  _isTakeMoney = true;
  // Counted before the deduction, because the loop below chooses its branch by how high the pile
  // was.
  const std::int64_t c = _totalNum / _moneyParValue;
  const cash_pile::Take take = cash_pile::TakeStep(_totalNum, _moneyParValue);
  auto& links = CashRegisterLinks::Current();
  if (links.addCash) {
    // Cash and counter commit together: a kill in between must not show the bills again.
    engine::SettingsStore* store = CounterStore();
    std::optional<engine::SaveBatch> batch;
    // The batch must stay in scope until both the profile and the counter are written.
    if (store != nullptr) batch.emplace(*store);
    links.addCash(take.cash);
    _totalNum -= take.cash;
    SaveCounter();
  } else {
    // The counter keeps its cash until the profile can take it.
    LogNotBuilt("profile cash");
    return;
  }
  if (GuideStep() == kGuideTakeStep) bworld::Fire(kEventGuideTakeMoney, {}, this);

  const engine::Vec3 target = p + engine::Vec3{0, 0.5f, 0.2f};
  auto flyAway = [&](engine::GameObject* bill) {
    BuildingFlight f;
    f.trans = &bill->transform();
    f.startPos = bill->transform().position();
    f.endPos = target;
    f.arc = 0;
    f.duration = kTakeFlight;
    engine::Handle<engine::GameObject> h(bill);
    // This callback uses only the bill's handle and not the register, so it needs no _life check.
    f.onLand = [h] {
      if (h) bworld::Recycle("Cash", h.Get());
    };
    bworld::Fly(std::move(f));
  };
  for (int i = 0; i < take.bills; ++i) {
    // With 500 bills on the counter, 260 are above the cap and the shown pile need not shrink.
    // Each counted bill then sends up to _singleTakeNum copies, placed on the topmost shown bills.
    if (c - i > MAX_SHOW) {
      // Above the display cap the pile stays as it is: copies of its top bills fly.
      const size_t top = _cashList.size();
      for (size_t k = 0; k < static_cast<size_t>(_singleTakeNum) && k < top; ++k) {
        engine::GameObject* shown = _cashList[top - 1 - k].Get();
        engine::GameObject* bill = bworld::Spawn("Cash");
        if (bill == nullptr) continue;
        if (shown != nullptr) bill->transform().SetPosition(shown->transform().position());
        flyAway(bill);
      }
    } else if (!_cashList.empty()) {
      // Bills leave from the back of the list, which is the top of the pile, so the remaining ones
      // still fill the lower slots.
      engine::Handle<engine::GameObject> bill = _cashList.back();
      _cashList.pop_back();
      if (bill) {
        bill->transform().SetParent(nullptr, true);
        flyAway(bill.Get());
      }
    }
    RecalcHeight();
    if (_totalNum <= 0) {
      _isTakeMoney = false;
      // Keeps a short pick-up audible: if the counter empties 0.1 s after entry, the sound is
      // stopped 0.3 s later.
      if (_timerSound >= kPickUpSoundMin) {
        StopPickUpSound();
      } else {
        auto& w = BuildingWorld::Current();
        if (w.addTimer) {
          std::weak_ptr<int> life = _life;
          w.addTimer(kPickUpSoundMin - _timerSound, [this, life] {
            if (!life.expired()) StopPickUpSound();
          });
        } else {
          LogNotBuilt("timers");
          StopPickUpSound();
        }
      }
    }
  }
}

// Repeated calls are expected, since an emptied counter gets here once per bill in the loop; after
// the first, the id is -1 and nothing is stopped. Clearing _isPlaySound lets the sound start again
// when new bills arrive.
void CashRigster::StopPickUpSound() {
  if (_cashBgId >= 0) bworld::StopSound(_cashBgId);
  _cashBgId = -1;
  _isPlaySound = false;
}

void CashRigster::PickUpExit() {
  _isTakeMoney = false;
  StopPickUpSound();
  auto& links = CashRegisterLinks::Current();
  const std::int64_t cash = links.cash ? links.cash() : 0;
  // This is the whole change in profile cash since entry, so spending in the meantime lowers it,
  // and nothing is sent unless it is positive.
  const std::int64_t gained = cash - _enterGold;
  if (gained > 0) {
    if (links.sendCashTakeEvent) links.sendCashTakeEvent(cash_pile::ClampToInt(cash), _sceneId, cash_pile::ClampToInt(gained));
    else LogNotBuilt("analytics");
  }
}

// ---- Theft ----

void CashRigster::StealMoney(std::weak_ptr<ICashThief> thief) {
  std::shared_ptr<ICashThief> t = thief.lock();
  // With nothing to take, a living thief is told so at once and no theft is queued.
  if (!t || _totalNum <= 0) {
    _isTakeMoney = false;
    if (t) t->SetGotMoney(false);
    return;
  }
  _theft = std::move(thief);
  _theftPending = true;
  RunTheft();
}

// Called directly by StealMoney and then from Tick for as long as the theft is pending. It takes
// the whole counter, including any remainder below one bill.
void CashRigster::RunTheft() {
  if (_isPutMoney) return;  // a checkout is putting its bills down
  _theftPending = false;
  std::weak_ptr<ICashThief> held = std::move(_theft);
  _theft.reset();
  std::shared_ptr<ICashThief> thief = held.lock();
  if (!thief) return;  // the thief walked out while the bills were put down
  _isTakeMoney = true;
  const engine::Vec3 target = thief->RootPosition() + engine::Vec3{0, 0.5f, 0.2f};
  // The bills move to a local list, so the register can start a new pile while the old one is
  // still flying.
  std::vector<engine::Handle<engine::GameObject>> bills = std::move(_cashList);
  _cashList.clear();
  thief->SetMoney(cash_pile::ClampToInt(_totalNum));
  _totalNum = 0;
  // Stored at once: a game killed after the catch must not find the counter full again.
  SaveCounter();
  RecalcHeight();
  bworld::PlaySound(kTheftSound);
  std::weak_ptr<int> life = _life;
  // Counts the bills still to arrive, and the one that brings it to 0 reports to the thief. Each
  // bill must lower it exactly once, so a bill that no longer exists is counted off in the loop:
  // of 3 bills with 1 gone, 2 landings remain.
  auto left = std::make_shared<size_t>(bills.size());
  auto done = [this, life, held] {
    if (life.expired()) return;
    _isTakeMoney = false;
    std::shared_ptr<ICashThief> t = held.lock();
    if (!t) return;
    t->ShowMoney();
    t->SetGotMoney(true);
  };
  // A counter smaller than one bill has cash but no bills, so the thief is told without a flight.
  if (bills.empty()) {
    done();
    return;
  }
  for (auto& h : bills) {
    BuildingFlight f;
    engine::GameObject* bill = h.Get();
    if (bill == nullptr) {
      if (--*left == 0) done();
      continue;
    }
    bill->transform().SetParent(nullptr, true);
    f.trans = &bill->transform();
    f.startPos = bill->transform().position();
    f.endPos = target;
    f.arc = 2;
    f.duration = 0.5f;
    f.onLand = [h, left, done] {
      if (h) bworld::Recycle("Cash", h.Get());
      if (--*left == 0) done();
    };
    bworld::Fly(std::move(f));
  }
}

}  // namespace game
