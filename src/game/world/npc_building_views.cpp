/*
 * Lets characters use buildings, tables, seats, lines, registers and kitchens through view objects
 * instead of the objects themselves. The public lookups go through ViewOf, which keeps one view
 * per object address. A view reaches its object through an engine handle, a seat through the
 * handle of its table, so once the object has gone calls give a neutral answer instead of touching
 * it. Calls that need a character as a station worker ask the worker source, which
 * SetNpcWorkerSource has to supply beforehand; until then they find no worker.
 */
#include "game/world/npc_building_views.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/farm.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/food_container.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/kitchen_helper.h"
#include "game/buildings/station_worker.h"
#include "game/buildings/trash_bin.h"
#include "game/characters/customer.h"
#include "game/characters/staff.h"
#include "game/frame/game_context.h"
#include "game/world/npc_customer_views.h"
#include "game/world/wait_area.h"

namespace game {
namespace {

// One view per object for the program's life: a character may keep a view past its object.
template <class View, class T>
View* ViewOf(T* obj) {
  if (!obj) return nullptr;
  // Views are held by pointer and not erased, so one that was handed out keeps its address while
  // the map grows.
  auto& views = ContextValue<struct ViewsTag, std::map<const T*, std::unique_ptr<View>>>();
  auto& slot = views[obj];
  if (!slot) slot = std::make_unique<View>(*obj);
  else if (!slot->Bound(*obj)) slot->Rebind(*obj);  // a new object at a gone one's address
  return slot.get();
}

NpcWorkerSource& WorkerSource() { return GameContext::Current<NpcWorkerSource>(); }

// The first match wins. FishingFarm is tested ahead of Farm, so an object that is both is reported
// as FishingPier.
NpcBuildingKind KindOf(Building& b) {
  if (dynamic_cast<Kitchen*>(&b)) return NpcBuildingKind::Kitchen;
  if (dynamic_cast<CashRigster*>(&b)) return NpcBuildingKind::CashRegister;
  if (dynamic_cast<FishingFarm*>(&b)) return NpcBuildingKind::FishingPier;
  if (dynamic_cast<Farm*>(&b)) return NpcBuildingKind::Farm;
  if (dynamic_cast<TrashBin*>(&b)) return NpcBuildingKind::TrashBin;
  return NpcBuildingKind::Other;
}

// A component the view follows; null once it has gone.
template <class T>
class Tracked {
 public:
  explicit Tracked(T& obj) : obj_(&obj) {}
  // The handle gives null once its object has gone, so a new object at the same address compares
  // unequal and ViewOf rebinds the view.
  bool Is(T& obj) const { return obj_.Get() == &obj; }
  void Rebind(T& obj) { obj_ = &obj; }
  T* Get() const { return obj_.Get(); }

 private:
  engine::Handle<T> obj_;
};

// The handle is asked again at every call. A building that has gone reads as empty, inactive and
// without a worker, gives no item and accepts none, so a character that kept the view finds
// nothing to do there.
class BuildingView : public INpcBuilding {
 public:
  explicit BuildingView(Building& b) : b_(b) {}
  bool Bound(Building& b) const { return b_.Is(b); }
  void Rebind(Building& b) { b_.Rebind(b); }

  int BuildingId() const override { return B() ? B()->BuildingId : 0; }
  int BuildingType() const override { return B() ? B()->BuildingType : 0; }
  bool OnlyTakeOne() const override { return !B() || B()->OnlyTakeOne; }
  float TakeOrPutInterval() const override { return B() ? B()->TakeOrPutInterval : 0.1f; }
  ItemPtr TakeItem() override { return B() ? B()->TakeItem() : nullptr; }
  // When the building has gone this returns false and landed is dropped without being called, so
  // the caller must go by the result.
  bool PutItem(const ItemPtr& item, std::function<void()> landed) override {
    return B() && B()->PutItem(item, std::move(landed));
  }
  void PutSound() override {
    if (B()) B()->PutSound();
  }
  NpcBuildingKind Kind() const override { return B() ? KindOf(*B()) : NpcBuildingKind::Other; }
  engine::GameObject* Object() const override { return B() ? &B()->gameObject() : nullptr; }
  bool IsActiveAndEnabled() const override { return B() && B()->isActiveAndEnabled(); }
  bool IsEmpty() override { return !B() || B()->IsEmpty(); }
  std::optional<NpcLack> GetLackItem() override {
    std::optional<LackItem> lack = B() ? B()->GetLackItem() : std::nullopt;
    if (!lack) return std::nullopt;
    // SetCarryTarget stays null unless the lack names a shelf, so it has to be tested before it is
    // called.
    NpcLack out{lack->IsLack, lack->ItemId, lack->LackNum, lack->NeedNum, nullptr};
    if (FoodContainer* shelf = lack->Container) {
      // The shelf lives as long as its kitchen.
      engine::Handle<Building> owner(B());
      // The shelf is a bare pointer with no handle of its own, so the building's handle decides
      // whether it may still be written to.
      out.SetCarryTarget = [owner, shelf](bool on) {
        if (owner) shelf->IsCarryTarget = on;
      };
    }
    return out;
  }
  int GetLackWeight() override { return B() ? B()->GetLackWeight() : 0; }
  engine::GameObject* GetTakePoint() override { return B() ? B()->GetTakePoint() : nullptr; }
  engine::Transform* WorkTrans() override { return B() ? B()->GetWorkTrans() : nullptr; }

  bool HasWorker() const override { return B() && B()->GetChargedManager().Worker; }
  bool IsWorker(const Npc& npc) const override {
    // Without this test a station with no worker and a character with no StationWorker would both
    // give null and compare equal, making that character its worker.
    if (!B() || !B()->GetChargedManager().Worker) return false;
    return B()->GetChargedManager().Worker == NpcStationWorker(const_cast<Npc&>(npc));
  }
  bool WorkerIsOnTheWay() const override { return B() && B()->GetChargedManager().WorkerIsOnTheWay; }
  void SetWorkerIsOnTheWay(bool v) override {
    if (B()) B()->GetChargedManager().WorkerIsOnTheWay = v;
  }
  bool CanEnterCharged() const override { return B() && B()->GetChargedManager().CanEnterCharged(); }
  void StartCharged(Staff& worker) override {
    StationWorker* w = NpcStationWorker(worker);
    if (!B() || !w) return;
    B()->GetChargedManager().StartCharged(*w);
  }

 private:
  Building* B() const { return b_.Get(); }
  Tracked<Building> b_;
};

class SeatView : public INpcSeat {
 public:
  // The seat must have a table, because it is dereferenced here; SeatViewOf tests for that first.
  // The seat itself is not tracked, so the handle of its table stands in for its lifetime.
  explicit SeatView(SitPointState& s) : table_(*s.table), seat_(&s) {}
  // The table is compared too, because the address alone cannot tell a new seat state from a gone
  // one at the same place.
  bool Bound(SitPointState& s) const { return seat_ == &s && table_.Get() == s.table; }
  void Rebind(SitPointState& s) {
    table_.Rebind(*s.table);
    seat_ = &s;
  }
  // The seat state, while its table lives.
  SitPointState* S() const { return table_.Get() ? seat_ : nullptr; }

  bool IsItemFlying() const override { return S() && S()->IsItemFlying; }
  bool IsEating() const override { return S() && S()->EatState == EatState::ES_EAT; }
  bool CheckCookingIsMine() const override { return S() && S()->CheckCookingIsMine(); }
  int KitchenCookType() const override {
    Kitchen* k = S() ? table_.Get()->GetKitchen() : nullptr;
    return k ? static_cast<int>(k->CookType) : -1;
  }
  void RemoveMyOrder() override {
    if (S()) S()->RemoveMyOrder();
  }
  void ForceLeave() override {
    if (S()) S()->ForceLeave();
  }
  void SetStomachModel() override {
    if (S()) S()->SetModel(SitModel::Stomach);
  }

 private:
  Tracked<DiningTable> table_;
  SitPointState* seat_;
};

SeatView* SeatViewOf(SitPointState* s) { return s && s->table ? ViewOf<SeatView>(s) : nullptr; }

class KitchenView : public INpcKitchen {
 public:
  explicit KitchenView(Kitchen& k) : k_(k) {}
  bool Bound(Kitchen& k) const { return k_.Is(k); }
  void Rebind(Kitchen& k) { k_.Rebind(k); }

  void PlaceOrder(INpcSeat& seat) override {
    // The seat must be a SeatView, as NpcSeatViewOf gives; the static_cast does not check it.
    SitPointState* s = static_cast<SeatView&>(seat).S();
    if (k_.Get() && s) k_.Get()->PlaceOrder(*s);
  }
  bool CanShowStomach() const override { return k_.Get() && k_.Get()->CanShowStomach(); }
  void SetHasStomach(bool pending) override {
    if (k_.Get()) k_.Get()->SetHasStomach(pending);
  }
  void StartStomachOrder(INpcSeat& seat) override {
    SitPointState* s = static_cast<SeatView&>(seat).S();
    Kitchen* k = k_.Get();
    if (!k || !s) return;
    // The helper is switched before the order is set, and only once both kitchen and seat are
    // known to be there, so the switch is not made for an order that cannot follow.
    k->DynamicSwitchHelper<SuperHelper>();
    k->SetStomachOrder(*s);
  }

 private:
  Tracked<Kitchen> k_;
};

class TableView : public INpcDiningTable {
 public:
  explicit TableView(DiningTable& t) : t_(t) {}
  bool Bound(DiningTable& t) const { return t_.Is(t); }
  void Rebind(DiningTable& t) { t_.Rebind(t); }

  int BuildingId() const override { return T() ? T()->BuildingId : 0; }
  // Characters deal in seat numbers and the table in sit points, so the table's choice is turned
  // into its index; -1 when the table has gone.
  int GetEmptyAndCleanSit() override { return T() ? T()->GetIndexBySitPoint(T()->GetEmptyAndCleanSit()) : -1; }
  bool IsSeatBusy(int seat) const override {
    SitPointState* s = T() ? T()->GetSitPointState(seat) : nullptr;
    return s && s->IsBusy;
  }
  engine::Vec3 SeatPosition(int seat) const override {
    engine::Transform* t = SitTransform(seat);
    return t ? t->position() : engine::Vec3{};
  }
  engine::GameObject* SeatObject(int seat) const override {
    engine::Transform* t = SitTransform(seat);
    return t ? &t->gameObject() : nullptr;
  }
  void ReserveSeat(int seat) override {
    // Point() is non-null only for a live table and a number in range, so T() needs no second test
    // here.
    if (const SitPoint* p = Point(seat)) T()->SetLock(p, true);
  }
  int Sit(int seat, Customer& customer) override {
    const SitPoint* p = Point(seat);
    return p ? T()->Sit(p, SeatCustomerOf(customer)) : -1;
  }
  INpcSeat* Seat(int seat) override { return SeatViewOf(T() ? T()->GetSitPointState(seat) : nullptr); }
  engine::GameObject* BuildingObject() const override { return T() ? &T()->gameObject() : nullptr; }
  int GetDirtySit() override { return T() ? T()->GetIndexBySitPoint(T()->GetDirtySit()) : -1; }
  void CleanUpSit(int seat, Npc& cleaner) override {
    const SitPoint* p = Point(seat);
    StationWorker* w = NpcStationWorker(cleaner);
    if (!p || !w) return;
    T()->CleanUpSit(p, *w);
  }

 private:
  DiningTable* T() const { return t_.Get(); }
  const SitPoint* Point(int seat) const {
    // With four points 3 is the last accepted number, and 4 or -1 gives null. The result points
    // into the vector, so use it at once and do not keep it.
    if (!T() || seat < 0 || seat >= static_cast<int>(T()->SitPoints.size())) return nullptr;
    return &T()->SitPoints[seat];
  }
  engine::Transform* SitTransform(int seat) const {
    const SitPoint* p = Point(seat);
    return p ? p->SitTransform.Get() : nullptr;
  }
  Tracked<DiningTable> t_;
};

class LineView : public INpcWaitArea {
 public:
  explicit LineView(WaitArea& w) : w_(w) {}
  bool Bound(WaitArea& w) const { return w_.Is(w); }
  void Rebind(WaitArea& w) { w_.Rebind(w); }

  int PointCount() const override { return W() ? static_cast<int>(W()->Points.size()) : 0; }
  // A missing place gives a default vector here and the default forward in PointForward, which
  // look like real values; compare the index with PointCount first.
  engine::Vec3 PointPosition(int i) const override {
    engine::Transform* t = Place(i);
    return t ? t->position() : engine::Vec3{};
  }
  engine::Vec3 PointForward(int i) const override {
    engine::Transform* t = Place(i);
    return t ? t->forward() : engine::Vec3::Forward();
  }
  int GetFreePointIndex() const override { return W() ? W()->GetFreePointIndex() : -1; }
  // A line that has gone reads as full, in step with the -1 from GetFreePointIndex, so a character
  // is not sent to it.
  bool IsAllBusy() const override { return !W() || W()->IsAllBusy(); }
  bool Occupy(int index, Npc& npc) override {
    // The character is noted as having joined only after the place was taken, so a refused Occupy
    // leaves no note behind.
    if (!W() || !W()->Occupy(index, &LineMemberOf(npc))) return false;
    NoteJoinedLine(npc, *W());
    return true;
  }
  void Leave(Npc& npc) override {
    WaitArea* w = W();
    if (!w) return;
    IWaitAreaMember* member = &LineMemberOf(npc);
    // The head leaves through the front and the others move up; anybody else just drops out.
    if (w->IsLineHead(member)) w->Leave();
    else w->Forget(member);
  }
  bool IsLineHead(const Customer& customer) const override {
    return W() && W()->IsLineHead(&LineMemberOf(const_cast<Customer&>(customer)));
  }

 private:
  WaitArea* W() const { return w_.Get(); }
  engine::Transform* Place(int i) const {
    if (!W() || i < 0 || i >= static_cast<int>(W()->Points.size())) return nullptr;
    return W()->Points[i].Get();
  }
  Tracked<WaitArea> w_;
};

class RegisterView : public INpcCashRegister {
 public:
  explicit RegisterView(CashRigster& r) : r_(r) {}
  bool Bound(CashRigster& r) const { return r_.Is(r); }
  void Rebind(CashRigster& r) { r_.Rebind(r); }

  int BuildingId() const override { return r_.Get() ? r_.Get()->BuildingId : 0; }
  INpcWaitArea* Line() override {
    CashRigster* r = r_.Get();
    // The line is looked up below the register at every call, and ViewOf gives the same view for
    // the same WaitArea. With no register or no line the result is null.
    WaitArea* w = r ? r->gameObject().GetComponentInChildren<WaitArea>(true) : nullptr;
    return NpcLineViewOf(w);
  }
  bool CanCheckout(const Customer& c) const override {
    return r_.Get() && r_.Get()->CanCheckout(CheckoutCustomerOf(const_cast<Customer&>(c)));
  }
  void EnterCheckout(Customer& c) override {
    if (r_.Get()) r_.Get()->EnterCheckout(CheckoutCustomerOf(c));
  }

 private:
  Tracked<CashRigster> r_;
};

}  // namespace

INpcBuilding* NpcViewOf(Building* building) { return ViewOf<BuildingView>(building); }
INpcDiningTable* NpcTableViewOf(DiningTable* table) { return ViewOf<TableView>(table); }
INpcCashRegister* NpcRegisterViewOf(CashRigster* reg) { return ViewOf<RegisterView>(reg); }
INpcWaitArea* NpcLineViewOf(WaitArea* line) { return ViewOf<LineView>(line); }
INpcKitchen* NpcKitchenViewOf(Kitchen* kitchen) { return ViewOf<KitchenView>(kitchen); }
INpcSeat* NpcSeatViewOf(SitPointState* seat) { return SeatViewOf(seat); }

// The whole source is replaced: a function left empty in the new one is not kept from the old.
void SetNpcWorkerSource(NpcWorkerSource source) { WorkerSource() = std::move(source); }

StationWorker* NpcStationWorker(Role& role) {
  auto& source = WorkerSource().workerOf;
  // Asking before workerOf is set is logged and gives null, which the views here treat as the
  // character having no StationWorker.
  if (!source) LogNotBuilt("characters as station workers");
  return source ? source(role) : nullptr;
}

Role* NpcRoleOfWorker(StationWorker* worker) {
  auto& source = WorkerSource().roleOf;
  // Without roleOf the answer is null and nothing is logged, unlike the lookup in the other
  // direction.
  return source ? source(worker) : nullptr;
}

void ForgetNpcStationWorker(const Role& role) {
  if (auto& source = WorkerSource().forget) source(role);
}

}  // namespace game
