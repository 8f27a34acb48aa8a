#pragma once
// A small headless restaurant for non-player character tests: straight-line walkers, a hall
// line, dining tables with seats, a kitchen, cash registers with their lines and a spawner.
#include <algorithm>
#include <memory>
#include <vector>

#include "character_test_support.h"
#include "framework/fsm/fsm_component.h"
#include "game/characters/customer.h"
#include "game/characters/npc_world.h"


namespace game::testing {

struct FakeLine : INpcWaitArea {
  std::vector<engine::Vec3> points;
  std::vector<Npc*> line;
  std::vector<std::string> log;
  int PointCount() const override { return static_cast<int>(points.size()); }
  engine::Vec3 PointPosition(int i) const override { return points.at(i); }
  engine::Vec3 PointForward(int) const override { return {0, 0, 1}; }
  int GetFreePointIndex() const override {
    return line.size() < points.size() ? static_cast<int>(line.size()) : -1;
  }
  bool IsAllBusy() const override { return GetFreePointIndex() < 0; }
  bool Occupy(int index, Npc& npc) override;
  void Leave(Npc& npc) override;
  bool IsLineHead(const Customer& c) const override {
    return !line.empty() && line.front() == &c && !c.NeedStepForward;
  }
};

struct FakeKitchen : INpcKitchen {
  std::vector<INpcSeat*> orders;
  int cookType = 0;
  bool canShowStomach = false;
  bool hasStomach = false;
  void PlaceOrder(INpcSeat& seat) override { orders.push_back(&seat); }
  bool CanShowStomach() const override { return canShowStomach; }
  void SetHasStomach(bool pending) override { hasStomach = pending; }
  std::vector<INpcSeat*> stomachOrders;
  void StartStomachOrder(INpcSeat& seat) override { stomachOrders.push_back(&seat); }
};

struct FakeSeat : INpcSeat {
  FakeKitchen* kitchen = nullptr;
  engine::GameObject* sitObject = nullptr;
  bool reserved = false, busy = false, clean = true;
  bool flying = false, eating = false, cookingMine = false;
  Customer* customer = nullptr;
  bool IsItemFlying() const override { return flying; }
  bool IsEating() const override { return eating; }
  bool CheckCookingIsMine() const override { return cookingMine; }
  int KitchenCookType() const override { return kitchen ? kitchen->cookType : -1; }
  void RemoveMyOrder() override;
  void ForceLeave() override { clean = true, reserved = false, busy = false, customer = nullptr; }
  bool stomach = false;
  void SetStomachModel() override { stomach = true; }
};

struct FakeTable : INpcDiningTable {
  int id = 40001;
  FakeKitchen* kitchen = nullptr;
  std::vector<std::unique_ptr<FakeSeat>> seats;
  int BuildingId() const override { return id; }
  int GetEmptyAndCleanSit() override;
  bool IsSeatBusy(int seat) const override { return seats.at(seat)->busy; }
  engine::Vec3 SeatPosition(int seat) const override { return seats.at(seat)->sitObject->transform().position(); }
  engine::GameObject* SeatObject(int seat) const override { return seats.at(seat)->sitObject; }
  void ReserveSeat(int seat) override { seats.at(seat)->reserved = true; }
  int Sit(int seat, Customer& customer) override;
  INpcSeat* Seat(int seat) override { return seats.at(seat).get(); }
  engine::GameObject* tableObject = nullptr;
  engine::GameObject* BuildingObject() const override { return tableObject; }
  int GetDirtySit() override {
    for (size_t i = 0; i < seats.size(); ++i)
      if (!seats[i]->clean && !seats[i]->busy) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::pair<int, Npc*>> cleanings;
  void CleanUpSit(int seat, Npc& cleaner) override {
    seats.at(seat)->busy = true;
    cleanings.emplace_back(seat, &cleaner);
  }
  // The seat's timed cleaning has run out.
  void FinishCleaning(size_t i) {
    auto [seat, cleaner] = cleanings.at(i);
    seats.at(seat)->clean = true;
    seats.at(seat)->busy = false;
    cleaner->AddGoalCompeleteNum();
  }
};

struct FakeRegister : INpcCashRegister {
  int id = 50001;
  FakeLine line;
  bool manned = true;
  std::vector<Customer*> started;
  int BuildingId() const override { return id; }
  INpcWaitArea* Line() override { return &line; }
  bool CanCheckout(const Customer& c) const override {
    return manned && !c.IsFinishCheckout && std::find(started.begin(), started.end(), &c) == started.end();
  }
  void EnterCheckout(Customer& c) override {
    started.push_back(&c);
    c.IsBeginCheckout = true;
  }
};

class NpcStreet : public CharacterStreet {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A table with `seats` seats in a row at z = 8 served by the kitchen.
  FakeTable& AddTable(int id, int seats);
  FakeRegister& AddRegister(int id, int places);
  // The spawner's step: a customer of the row with a hall-line goal, loaded at the spawn point.
  Customer* Spawn(int rowId = 1);
  // The seat's part of a meal: every dish lands, is eaten and counted; the seat stands it up.
  void ServeMeal(Customer& c, int foodId = kFish);
  int GuestCount() const;
  std::string StateOf(const Customer& c) const;
  bool Alive(const Customer* c) const;
  // Frames until `done` holds or `limit` seconds passed; true when it held.
  bool TickUntil(const std::function<bool()>& done, double limit = 30);

  fw::FsmComponent* fsm = nullptr;
  engine::GameObject* spawnPoint = nullptr;
  engine::GameObject* endPoint = nullptr;
  FakeLine hall;
  FakeKitchen kitchen;
  std::vector<std::unique_ptr<FakeTable>> tableStore;
  std::vector<INpcDiningTable*> deskList;
  std::vector<std::unique_ptr<FakeRegister>> registers;
  std::vector<std::unique_ptr<Customer>> npcs;
  std::vector<std::pair<int, int>> events;  // event id, customer sid
  std::vector<std::pair<engine::Vec3, engine::Vec3>> bills;
  std::map<int, std::string> consts;
  std::vector<int> locked;
};

}  // namespace game::testing
