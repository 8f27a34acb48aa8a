/*
 * Puts small adapters between a character and the seats, registers and waiting lines that drive
 * it. They sit in one record per character address, made on first request. Calls pass through a
 * life check, so an adapter whose character has gone does nothing or gives a fixed answer.
 * NoteJoinedLine records the lines a character stands in, and ForgetNpcViews uses that record to
 * take it out of them before its adapters are freed.
 */
#include "game/world/npc_customer_views.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/transform.h"
#include "game/buildings/cash_register_links.h"
#include "game/buildings/sit_point.h"
#include "game/characters/customer.h"
#include "game/frame/game_context.h"
#include "game/frame/transform_utility.h"
#include "game/world/npc_building_views.h"
#include "game/world/wait_area.h"

namespace game {
namespace {

// Every call first asks whether the character still lives.
class Alive {
 public:
  explicit Alive(Npc& npc) : npc_(&npc), life_(npc.LifeToken()) {}
  Npc* Get() const { return life_.expired() ? nullptr : npc_; }
  // Null for a gone character and also for a live one that is not a Customer.
  Customer* AsCustomer() const { return dynamic_cast<Customer*>(Get()); }

 private:
  Npc* npc_;
  std::weak_ptr<const int> life_;
};

class SeatCustomer : public ISeatCustomer {
 public:
  explicit SeatCustomer(Customer& c) : c_(c) {}
  void PlayAction(const std::string& action) override {
    if (Customer* c = C()) c->PlayAction(action, false);
  }
  void Warp(engine::Vec3 pos) override {
    if (Customer* c = C()) c->SetPosition(pos);
  }
  void SetForward(engine::Vec3 forward) override {
    if (Customer* c = C()) c->SetForward(forward);
  }
  void SavaSitInfo(Kitchen* kitchen, SitPointState* seat) override {
    if (Customer* c = C()) c->SavaSitInfo(NpcKitchenViewOf(kitchen), NpcSeatViewOf(seat));
  }
  void Sit(SitPointState& seat) override {
    if (Customer* c = C()) c->Sit(NpcSeatViewOf(&seat));
  }
  void StartEat(int itemId) override {
    if (Customer* c = C()) c->StartEat(itemId);
  }
  void EndEat(int itemId) override {
    if (Customer* c = C()) c->EndEat(itemId);
  }
  void AddGoalCompeleteNum() override {
    if (Customer* c = C()) c->AddGoalCompeleteNum();
  }
  bool CurrentGoalFinished() const override {
    Customer* c = C();
    return c && c->CurrentGoalFinished();
  }
  void StandUp() override {
    if (Customer* c = C()) c->StandUp();
  }
  bool IsStomach() const override {
    Customer* c = C();
    return c && c->IsStomach;
  }
  float StomachEatTimer() const override {
    Customer* c = C();
    return c ? c->StomachEatTimer : 0;
  }
  void AddEatStomach() override {
    if (Customer* c = C()) c->AddEatStomach();
  }
  bool IsEatStomachCompelted() const override {
    Customer* c = C();
    // A gone customer counts as finished, so a caller waiting for this to turn true is not left
    // waiting.
    return !c || c->IsEatStomachCompelted();
  }

 private:
  Customer* C() const { return c_.AsCustomer(); }
  Alive c_;
};

class CheckoutCustomer : public ICheckoutCustomer {
 public:
  explicit CheckoutCustomer(Customer& c) : c_(c) {}
  const std::vector<int>& GetEatFoods() const override {
    // The return is a reference, so the empty answer for a gone customer needs a list that
    // outlives the call.
    static const std::vector<int> none;
    Customer* c = C();
    return c ? c->GetEatFoods() : none;
  }
  bool IsPaid() const override {
    Customer* c = C();
    // A gone customer reads as paid, so a checkout that waits on this can move on.
    return !c || c->IsFinishCheckout;
  }
  void SetBeginCheckout() override {
    if (Customer* c = C()) c->IsBeginCheckout = true;
  }
  void SetFinishCheckout() override {
    if (Customer* c = C()) c->IsFinishCheckout = true;
  }
  engine::Vec3 RootPosition() const override {
    Customer* c = C();
    engine::Transform* root = c ? c->GetRoot() : nullptr;
    return root ? root->position() : engine::Vec3{};
  }
  void SetForward(engine::Vec3 forward) override {
    if (Customer* c = C()) c->SetForward(forward);
  }
  engine::Transform* BubblePoint() override {
    Customer* c = C();
    engine::Transform* root = c ? c->GetRoot() : nullptr;
    return root ? TransformUtility::FindChild(root, "BubblePoint") : nullptr;
  }

 private:
  Customer* C() const { return c_.AsCustomer(); }
  Alive c_;
};

class LineMember : public IWaitAreaMember {
 public:
  explicit LineMember(Npc& n) : n_(n) {}
  void SetWaitIndex(int index) override {
    Npc* n = n_.Get();
    // The index is written to the goal current at this moment; without a goal it is lost and a
    // later goal does not receive it.
    if (Goal* g = n ? n->CurrentGoal() : nullptr) g->WaitIndex = index;
  }
  bool NeedStepForward() const override {
    Customer* c = n_.AsCustomer();
    return c && c->NeedStepForward;
  }
  void SetNeedStepForward(bool value) override {
    if (Customer* c = n_.AsCustomer()) c->NeedStepForward = value;
  }
  // Lines noted so far, as handles, so one that has been destroyed reads as null in Drop. An entry
  // stays until the whole record goes, even if the character has moved on.
  std::vector<engine::Handle<WaitArea>> lines;

 private:
  Alive n_;
};

// The life token tells a gone character's record from that of a new one at the same address. seat
// and checkout are made later because they need a Customer, while member works for any Npc.
struct Views {
  explicit Views(Npc& n) : life(n.LifeToken()), member(n) {}
  std::weak_ptr<const int> life;
  LineMember member;
  std::unique_ptr<SeatCustomer> seat;
  std::unique_ptr<CheckoutCustomer> checkout;
};

std::map<const Npc*, std::unique_ptr<Views>>& All() {
  return ContextValue<struct AllTag, std::map<const Npc*, std::unique_ptr<Views>>>();
}

void Drop(std::map<const Npc*, std::unique_ptr<Views>>::iterator it) {
  // Forget must run before the erase: it is given the address of member, which lives inside the
  // record being freed.
  for (auto& line : it->second->member.lines)
    if (WaitArea* w = line.Get()) w->Forget(&it->second->member);
  All().erase(it);
}

// An address can be reused once a character is freed, so a record with an expired token is dropped
// and remade. Without that the new character would inherit dead adapters and old lines. Records
// live on the heap, so references to them survive other insertions.
Views& ViewsOf(Npc& npc) {
  auto& all = All();
  auto it = all.find(&npc);
  if (it != all.end() && it->second->life.expired()) {
    Drop(it);  // a new character at a gone one's address
    it = all.end();
  }
  if (it == all.end()) it = all.emplace(&npc, std::make_unique<Views>(npc)).first;
  return *it->second;
}

}  // namespace

ISeatCustomer& SeatCustomerOf(Customer& customer) {
  Views& v = ViewsOf(customer);
  if (!v.seat) v.seat = std::make_unique<SeatCustomer>(customer);
  return *v.seat;
}

ICheckoutCustomer& CheckoutCustomerOf(Customer& customer) {
  Views& v = ViewsOf(customer);
  if (!v.checkout) v.checkout = std::make_unique<CheckoutCustomer>(customer);
  return *v.checkout;
}

IWaitAreaMember& LineMemberOf(Npc& npc) { return ViewsOf(npc).member; }

void NoteJoinedLine(Npc& npc, WaitArea& line) {
  auto& lines = ViewsOf(npc).member.lines;
  // Joining the same line twice leaves one entry, so Drop asks that line to forget the member
  // once.
  for (auto& l : lines)
    if (l.Get() == &line) return;
  lines.emplace_back(&line);
}

void ForgetNpcViews(const Npc& npc) {
  auto it = All().find(&npc);
  if (it != All().end()) Drop(it);
}

}  // namespace game
