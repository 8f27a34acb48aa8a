/*
 * Drives a cash register frame by frame against scripted customers, workers and thieves, and
 * checks how money moves from a priced order to the counter and on to the profile or a thief. The
 * fixture fills the register's links with lambdas over its own members, so a test sets prices,
 * multipliers and flags by assignment and reads the effects back the same way. A checkout needs a
 * manned register first, then a second of work before pricing, then more frames until the bills
 * land. Checkout, pick-up and theft share one counter, which is also kept in a store.
 */
#include <gtest/gtest.h>

#include "building_test_support.h"
#include "cash_register_test_support.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/transform.h"
#include "game/buildings/cash_register.h"
#include "game/data/stage_rows.h"

namespace game::test {
namespace {

using Customer = CheckoutCustomer;

// Records what the register hands over. The start values make calls visible: money stays -1 until
// SetMoney runs, and got starts true so that a refused theft shows up as false.
class Thief : public ICashThief {
 public:
  engine::Vec3 RootPosition() const override { return {4, 0, 0}; }
  void SetMoney(int m) override { money = m; }
  void SetGotMoney(bool g) override { got = g; }
  void ShowMoney() override { ++shown; }
  int money = -1, shown = 0;
  bool got = true;
};

class CashRegisterTest : public ::testing::Test {
 protected:
  // The links are one shared object, so whatever an earlier test set is wiped before the new
  // lambdas go in. They capture this and read the members when called, so a test may change a
  // member at any later point.
  void SetUp() override {
    store = engine::SettingsStore::Open(":memory:").store;
    auto& l = CashRegisterLinks::Current();
    l = CashRegisterLinks{};
    l.store = store.get();
    l.stageCash = [this] { return par; };
    l.lastUnlock = [this]() -> const TBUnlockBase* { return hasUnlock ? &unlock : nullptr; };
    l.cash = [this] { return profile; };
    l.addCash = [this](std::int64_t a) { profile += a; };
    l.foodAdditive = [this] { return food; };
    l.fireworksRunning = [this] { return fireworks; };
    l.fireworksGain = [this](std::int64_t p) { fireworksPrices.push_back(p); };
    l.checkOutSpeed = [] { return 1.0f; };
    l.inMainGuide = [this] { return inGuide; };
    l.setCashIsEnough = [this](bool e) { cashIsEnough = e; };
    l.sendCashTakeEvent = [this](int total, int, int took) { takeEvents.emplace_back(total, took); };
    unlock.Id = 1005;
    unlock.SalmonPrice = "25";
    unlock.BeerPrice = "40";
    BuildingWorld::Current().sceneId = [] { return 1; };
  }
  // Drops the lambdas before the fixture they point into is gone.
  void TearDown() override { CashRegisterLinks::Current() = CashRegisterLinks{}; }

  // The root stays inactive until its children, id and work point are set, so the component wakes
  // with everything in place and reads the stored amount then. storedCash is money, not a number
  // of bills. Zero writes nothing, so an amount a test has stored itself is kept.
  CashRigster* MakeRegister(int storedCash = 0) {
    if (storedCash) store->SetInt("1_50001_cash", storedCash);
    auto* root = engine::GameObject::Create("Register");
    root->SetActive(false);
    engine::GameObject::Create("CashPoint", &root->transform());
    auto* work = engine::GameObject::Create("WorkPoint", &root->transform());
    auto* r = root->AddComponent<CashRigster>();
    r->BuildingId = 50001;
    r->WorkPonit = &work->transform();
    root->SetActive(true);
    return r;
  }
  // A single frame of one second completes the charge and puts the cashier to work, without which
  // CanCheckout refuses. A failed ASSERT ends this helper only, not the test that called it.
  void Man(CashRigster* r) {
    r->GetChargedManager().StartCharged(cashier);
    Frame(r, 1.0f);
    ASSERT_EQ(r->GetChargedManager().Worker, &cashier);
  }
  // Flights move before the register ticks, so a bill landing in this frame can already be seen by
  // that tick.
  void Frame(CashRigster* r, float dt) {
    world.TickFlights(dt);
    r->Tick(dt);
  }
  // One pick-up step; returns the cash gained.
  std::int64_t Take(CashRigster* r) {
    // Measured on the profile, not on the counter, so a gain also proves that the money arrived.
    const std::int64_t before = profile;
    r->PickUpStay(&player, {0, 0, -2}, 0.02f);
    return profile - before;
  }
  // Recognises pick-up bills by their exact duration of 0.2 s; flights of any other length are
  // left out.
  int TempFlights() const {
    int n = 0;
    for (const Flight& f : world.flights) n += f.f.duration == 0.2f ? 1 : 0;
    return n;
  }

  World world;
  std::unique_ptr<engine::SettingsStore> store;
  ScriptedWorker cashier{false};
  ScriptedWorker player{true};
  int par = 10;
  std::int64_t profile = 0;
  float food = 1;
  bool fireworks = false;
  bool hasUnlock = true;
  bool inGuide = false;
  TBUnlockBase unlock;
  std::vector<std::int64_t> fireworksPrices;
  bool cashIsEnough = false;
  std::vector<std::pair<int, int>> takeEvents;
};

// Dishes in the table count their Cost, 21008 counts the salmon price and 21009 the beer price of
// the latest unlock. With \"25\" and \"+40 \" that is 25 + 40 = 65, so a sign and a trailing blank
// are accepted. What cannot be priced counts 0 and leaves the rest of the sum alone.
TEST_F(CashRegisterTest, CheckoutPriceTable) {
  // Costs of 7 and 8 in a local table keep these sums apart from the 10 each of the shared test
  // items.
  fw::DataTable<TBItemBase> items;
  items.ReadText(
      "#\tId\tType\tPrefab\tTypei\tName\tItemTake\tDesc\tIcon\tCost\tHeight\tItemGroup\tProductFromBuilding\tOutput\tCostShow\n"
      "#\tint\tint\tstring\tint\tstring\tstring\tstring\tstring\tint\tfloat\tint\tstring\tint\tint\n"
      "\t21001\t3\tA\t0\tdish\t\t\t\t7\t0.2\t0\t0\t0\t0\n"
      "\t21002\t3\tB\t0\tdish\t\t\t\t8\t0.2\t0\t0\t0\t0\n",
      "prices");
  // Stops here if the text was not read, because missing rows count 0 and would only show up as
  // wrong sums below.
  ASSERT_NE(items.GetRow(21002), nullptr);
  struct Case {
    std::vector<int> foods;
    std::string salmon, beer;
    bool unlock;
    float mult;
    std::int64_t want;
  };
  const Case cases[] = {
      {{21001, 21002}, "25", "40", true, 1.5f, 22},  // 15 x 1.5, rounded down
      {{21008, 21009}, "25", "+40 ", true, 1, 65},
      {{21008, 21001}, "2.5", "40", true, 1, 7},     // a price that is no whole number counts 0
      {{21009}, "25", "", true, 1, 0},
      {{21008, 21002}, "25", "40", false, 1, 8},     // no latest unlock
      {{99999, 21002}, "25", "40", true, 2, 16},     // no item row
      {{}, "25", "40", true, 3, 0},
  };
  for (const Case& c : cases) {
    unlock.SalmonPrice = c.salmon;
    unlock.BeerPrice = c.beer;
    engine::LogCapture log;
    const std::int64_t base = cash_pile::BasePrice(c.foods, c.unlock ? &unlock : nullptr, &items);
    EXPECT_EQ(cash_pile::ApplyFood(base, c.mult), c.want) << c.foods.size() << " " << c.salmon;
  }
  // Doubling the largest 64-bit value must stay at the maximum instead of wrapping. 2^40 must
  // become the largest int, as plain narrowing would keep its low 32 bits, which are 0.
  EXPECT_EQ(cash_pile::ApplyFood(std::numeric_limits<std::int64_t>::max(), 2), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(cash_pile::ClampToInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
}

// Follows one checkout through its states: begun, worked on, bills in the air, finished. The money
// counts from the launch, but the customer is finished only after the landing, and IsPutMoney
// covers the time between.
TEST_F(CashRegisterTest, AWorkedCheckoutFliesBillsThatCountAtLaunch) {
  CashRigster* r = MakeRegister();
  Man(r);
  Customer c;
  c.foods = {21001, 21002, 21003};  // 10 each in the test items
  food = 1.5f;
  fireworks = true;
  ASSERT_TRUE(r->CanCheckout(c));
  r->EnterCheckout(c);
  EXPECT_TRUE(c.begun);
  EXPECT_EQ(cashier.action, "Checkout");
  EXPECT_FALSE(r->CanCheckout(c));  // one at a time
  // Nine frames make 0.9 s, just short of the work time, so nothing may be priced yet.
  for (int i = 0; i < 9; ++i) Frame(r, 0.1f);
  EXPECT_EQ(r->TotalNum(), 0);
  Frame(r, 0.1f);  // 1 s: priced, bills launched
  EXPECT_EQ(fireworksPrices, std::vector<std::int64_t>{30});  // before the multiplier
  EXPECT_EQ(r->TotalNum(), 40);  // floor(45) = 4 bills of 10, counted at launch
  EXPECT_TRUE(r->IsPutMoney());
  EXPECT_EQ(cashier.action, "Idle");
  EXPECT_FALSE(c.finished);
  for (int i = 0; i < 10; ++i) Frame(r, 0.1f);
  EXPECT_TRUE(c.finished);
  EXPECT_FALSE(r->InCheckout());
  EXPECT_FALSE(r->IsPutMoney());
  // Fatal on purpose: index 3 below needs a pile of at least four bills.
  ASSERT_EQ(r->ShownBills(), 4u);
  EXPECT_EQ(r->CashList()[3]->transform().localPosition(), cash_pile::SlotPosition(3));
}

// A price of 9 with bills worth 10 gives no bill at all. No landing can then end the checkout, so
// it has to finish in the frame that prices it, or the customer would block the register.
TEST_F(CashRegisterTest, APriceBelowOneBillPutsNothingAndEndsAtOnce) {
  CashRigster* r = MakeRegister();
  Man(r);
  par = 10;
  Customer c;
  hasUnlock = true;
  unlock.SalmonPrice = "9";
  c.foods = {21008};
  r->EnterCheckout(c);
  Frame(r, 1.0f);
  EXPECT_TRUE(c.finished);
  EXPECT_FALSE(r->InCheckout());
  EXPECT_EQ(r->TotalNum(), 0);  // the remainder of the price is dropped
  EXPECT_TRUE(world.flights.empty());
}

// From 238 bills, two of the three new ones take the last places of the 240-bill display and the
// third has none. The counter still grows by all three, so the number of shown bills must not be
// used to work out the money.
TEST_F(CashRegisterTest, BillsAboveTheDisplayCapFlyAndGoBack) {
  CashRigster* r = MakeRegister(238 * par);
  Man(r);
  Customer c;
  c.foods = {21001, 21002, 21003};  // 3 bills
  r->EnterCheckout(c);
  Frame(r, 1.0f);
  EXPECT_EQ(r->TotalNum(), 241 * par);
  EXPECT_EQ(r->ShownBills(), 240u);
  const int before = world.recycled["Cash"];
  Frame(r, 1.0f);
  EXPECT_EQ(world.recycled["Cash"] - before, 1);  // the third bill lands and goes back
  EXPECT_EQ(r->ShownBills(), 240u);
}

// A slot stands for 12 bills per step of its first number, 4 per step of the second and 1 per step
// of the third: 30 = 2 x 12 + 1 x 4 + 2 gives {2, 1, 2}. A full display stays at {20, 2, 3},
// however many bills the counter holds beyond it.
TEST_F(CashRegisterTest, WakeLayouts) {
  struct Case {
    int bills;
    size_t shown;
    cash_pile::Slot next;
  };
  // The case of 0 bills has to come first: MakeRegister stores nothing for 0, so later in the list
  // it would wake with the amount of the case before.
  const Case cases[] = {{0, 0, {0, 0, 0}}, {5, 5, {0, 1, 1}}, {30, 30, {2, 1, 2}}, {240, 240, {20, 2, 3}}, {300, 240, {20, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bills);
    CashRigster* r = MakeRegister(c.bills * par);
    EXPECT_EQ(r->ShownBills(), c.shown);
    EXPECT_EQ(r->NextSlot(), c.next);
    EXPECT_EQ(r->TotalNum(), c.bills * par);
    // Worth 200 bills at each pile size here, even with an empty counter.
    EXPECT_EQ(r->ThiefNum(), 200 * par);
    if (c.shown) { EXPECT_EQ(r->CashList().back()->transform().localPosition(), cash_pile::SlotPosition(static_cast<int>(c.shown) - 1)); }
    engine::Destroy(&r->gameObject());
  }
}

// The first step takes the uneven part, as 25 bills pay 1 and leave 24, and later steps pay 12.
// Bills above the 240 on display go first and leave the stack untouched: 245 pay 5 with 60
// temporary flights, 250 pay 10 with 120. At 500 the step pays 24 bills, but with 144 flights.
TEST_F(CashRegisterTest, PickUpTable) {
  struct Case {
    int bills;
    std::vector<int> steps;  // bills paid per step
    int temp;                // temporary flights in the first step
    size_t stackAfterFirst;
  };
  const Case cases[] = {
      {25, {1, 12, 12}, 0, 24},
      {240, {12}, 0, 228},
      {245, {5, 12}, 60, 240},
      {250, {10, 12}, 120, 240},
      {500, {24, 12}, 144, 240},  // 2 x 12 while 480 or more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bills);
    profile = 0;
    // TempFlights counts the whole list, so flights of the previous case must be gone.
    world.flights.clear();
    CashRigster* r = MakeRegister(c.bills * par);
    r->PickUpEnter();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(Take(r), c.steps[i] * par) << "step " << i;
      if (i == 0) {
        // Without temporary flights the stack's own bills fly, one for each bill paid, so 25 bills
        // expect 1 flight and 240 expect 12.
        EXPECT_EQ(TempFlights(), c.temp + static_cast<int>(c.temp == 0 ? c.steps[0] : 0));
        EXPECT_EQ(r->ShownBills(), c.stackAfterFirst);
      }
    }
    engine::Destroy(&r->gameObject());
  }
}

// The stored 25 is no multiple of the bill value. Paying three full bills would give 30, so the
// second step pays just the 5 that are left.
TEST_F(CashRegisterTest, APickUpNeverTakesMoreThanTheCounterHolds) {
  store->SetInt("1_50001_cash", 25);  // whole bills of 5 before the bill value became 10
  CashRigster* r = MakeRegister();
  r->PickUpEnter();
  EXPECT_EQ(Take(r), 20);
  EXPECT_EQ(Take(r), 5);
  EXPECT_EQ(r->TotalNum(), 0);
  EXPECT_EQ(Take(r), 0);
  EXPECT_FALSE(r->IsTakeMoney());
  r->PickUpExit();
  // One event covers the visit, with 25 taken over both steps, not one event of 20 and another of
  // 5.
  ASSERT_EQ(takeEvents.size(), 1u);
  EXPECT_EQ(takeEvents[0], std::make_pair(25, 25));
  r->PickUpEnter();
  r->PickUpExit();
  EXPECT_EQ(takeEvents.size(), 1u);  // nothing gained: no event
}

// A pick-up holds back the launch of bills, flying bills hold back both a pick-up and a theft, and
// each waiting action goes on by itself once the other has ended.
TEST_F(CashRegisterTest, CheckoutPickUpAndTheftInterlock) {
  CashRigster* r = MakeRegister(30 * par);
  Man(r);
  Customer c;
  c.foods = {21001};
  r->PickUpEnter();
  // 30 bills are 6 more than two dozen, so the first step pays 6 bills of 10.
  EXPECT_EQ(Take(r), 60);  // the player is taking
  r->EnterCheckout(c);
  // Two seconds, twice the work time, so only the pick-up can be what still keeps the bills from
  // launching.
  for (int i = 0; i < 20; ++i) Frame(r, 0.1f);
  EXPECT_EQ(r->TotalNum(), 240);  // priced, waiting for the pick-up
  EXPECT_FALSE(r->IsPutMoney());
  r->PickUpExit();
  Frame(r, 0.1f);
  EXPECT_TRUE(r->IsPutMoney());
  EXPECT_EQ(r->TotalNum(), 250);
  EXPECT_EQ(Take(r), 0);  // no taking while bills are put down
  auto thief = std::make_shared<Thief>();
  Thief& t = *thief;
  r->StealMoney(thief);
  EXPECT_EQ(t.money, -1);  // waits for the bills to land
  for (int i = 0; i < 10; ++i) Frame(r, 0.1f);
  EXPECT_TRUE(c.finished);
  EXPECT_EQ(t.money, 250);
  EXPECT_EQ(r->TotalNum(), 0);
  EXPECT_EQ(r->ShownBills(), 0u);
  // The counter is empty at once, but the stolen bills are still on their way. The flag holds
  // until they arrive and ShowMoney is called.
  EXPECT_TRUE(r->IsTakeMoney());
  for (int i = 0; i < 5; ++i) Frame(r, 0.1f);
  EXPECT_EQ(t.shown, 1);
  EXPECT_TRUE(t.got);
  EXPECT_FALSE(r->IsTakeMoney());
}

// got turning false proves that the register answered, and money still at -1 that no amount was
// handed over, not even 0.
TEST_F(CashRegisterTest, TheftOfAnEmptyCounterGivesNothing) {
  CashRigster* r = MakeRegister();
  auto t = std::make_shared<Thief>();
  r->StealMoney(t);
  EXPECT_FALSE(t->got);
  EXPECT_EQ(t->money, -1);
}

// The emptied counter is stored at the theft (a kill after a catch must not give it back too), and
// a theft waiting on a checkout's bills is dropped when its thief has gone meanwhile.
TEST_F(CashRegisterTest, TheftStoresTheEmptyCounterAndForgetsAGoneThief) {
  CashRigster* r = MakeRegister(30 * par);
  auto t = std::make_shared<Thief>();
  r->StealMoney(t);
  EXPECT_EQ(t->money, 30 * par);
  EXPECT_EQ(store->GetInt("1_50001_cash", -1), 0) << "stored before any bill lands";
  // The landing after the thief has gone touches nothing.
  t->shown = 0;
  // Once the flights are over, expired() can be true only if the register keeps no owning
  // reference to the thief.
  std::weak_ptr<Thief> gone = t;
  t.reset();
  for (int i = 0; i < 10; ++i) Frame(r, 0.1f);
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(r->IsTakeMoney());

  Man(r);
  Customer c;
  c.foods = {21001};
  r->EnterCheckout(c);
  // Steps until the bills are in the air, at most 30 frames, because the theft has to fall into
  // that short window.
  for (int i = 0; i < 30 && !r->IsPutMoney(); ++i) Frame(r, 0.1f);
  ASSERT_TRUE(r->IsPutMoney());
  auto late = std::make_shared<Thief>();
  r->StealMoney(late);
  late.reset();  // walked out while the bills were put down
  for (int i = 0; i < 20; ++i) Frame(r, 0.1f);
  EXPECT_GT(r->TotalNum(), 0) << "nobody took the counter";
  EXPECT_FALSE(r->IsTakeMoney());
}

// 30 is three bills of 10 here, so one step empties the counter. The default of -1 tells a stored
// 0 from a missing key.
TEST_F(CashRegisterTest, TheCounterIsStoredWhenDisabled) {
  CashRigster* r = MakeRegister(30);
  r->PickUpEnter();
  Take(r);
  r->gameObject().SetActive(false);
  EXPECT_EQ(store->GetInt("1_50001_cash", -1), 0);
}

// Reads the store right after each action while the register is still active, so the value cannot
// come from the write on disabling.
TEST_F(CashRegisterTest, TheCounterIsStoredAtEveryCheckoutPickUpAndTheft) {
  CashRigster* r = MakeRegister(30);
  Man(r);
  Customer c;
  c.foods = {21001};
  r->EnterCheckout(c);
  for (int i = 0; i < 25; ++i) Frame(r, 0.1f);
  ASSERT_TRUE(c.finished);
  const std::int64_t afterCheckout = r->TotalNum();
  EXPECT_GT(afterCheckout, 30);
  EXPECT_EQ(store->GetInt("1_50001_cash", -1), afterCheckout);
  r->PickUpEnter();
  Take(r);
  EXPECT_LT(r->TotalNum(), afterCheckout);
  EXPECT_EQ(store->GetInt("1_50001_cash", -1), r->TotalNum());
  auto t = std::make_shared<Thief>();
  r->StealMoney(t);
  EXPECT_EQ(store->GetInt("1_50001_cash", -1), 0);
}

// A waiting customer may ask again and again. The first refusal outside the guide makes the bubble
// and later ones must not add another; a refusal during the guide must not use up that one bubble.
TEST_F(CashRegisterTest, WithoutAWorkerACustomerGetsOneBubble) {
  CashRigster* r = MakeRegister();
  int bubbles = 0;
  CashRegisterLinks::Current().createBubble = [&](engine::Transform*) { return ++bubbles; };
  Customer c;
  inGuide = true;  // no bubble during the main tutorial
  EXPECT_FALSE(r->CanCheckout(c));
  EXPECT_EQ(bubbles, 0);
  inGuide = false;
  EXPECT_FALSE(r->CanCheckout(c));
  EXPECT_FALSE(r->CanCheckout(c));
  EXPECT_EQ(bubbles, 1);
}

}  // namespace
}  // namespace game::test
