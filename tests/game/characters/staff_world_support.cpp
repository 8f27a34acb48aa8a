/*
 * Implements the fake buildings and the fixture behind the station worker tests. SetUp loads the
 * staff rows and points the NpcWorld callbacks at the fixture's own lists, so whatever a test
 * changes there is seen by the workers at their next query. Places are added by each test, and
 * hired staff are destroyed before the staff table is cleared.
 */
#include "staff_world_support.h"

#include "game/characters/staff.h"

namespace game::testing {

ItemPtr FakePlace::TakeItem() {
  if (stock.empty()) return nullptr;
  auto item = std::make_shared<Item>();
  item->ItemId = stock.back();
  stock.pop_back();
  return item;
}

// A refused item is neither stored nor reported. For an accepted one, landed runs inside this
// call, before it returns, so there is no flight time to tick through.
bool FakePlace::PutItem(const ItemPtr& item, std::function<void()> landed) {
  if (static_cast<int>(received.size()) >= acceptLimit) return false;
  received.push_back(item);
  if (landed) landed();
  return true;
}

// Starting to charge ends the reservation but does not yet make s the worker; that waits until the
// test calls CompleteCharge.
void FakePlace::StartCharged(Staff& s) {
  charging = &s;
  onTheWay = false;
}

void StaffStreet::SetUp() {
  NpcStreet::SetUp();
  // Id Name Type BaseOutFit Upgrade StayPoint WaitTime Desc PutList ProcessIine
  tables.Load<TBCharacterBase>({"401\tcook\t4\tGuest_Man\t\t1|0|1\t0\td\t\t30001|30002",
                                "402\tcook2\t4\tGuest_Man\t\t2|0|1\t0\td\t\t30001|30002|40001",
                                "501\tcashier\t5\tGuest_Man\t\t3|0|1\t0\td\t\t",
                                "801\tfisher\t8\tGuest_Man\t\t4|0|1\t0\td\t\t",
                                "301\tcarrier\t3\tGuest_Man\t\t-2|0|0\t0\td\t30001|30002\t"});
  SetStaffTable(tables.Service().GetDataTable<TBCharacterBase>());
  NpcWorld& w = NpcWorld::Current();
  w.building = [this](int id) -> INpcBuilding* {
    for (auto& p : places)
      if (p->id == id) return p.get();
    return nullptr;
  };
  w.buildingsOfType = [this](int type) {
    std::vector<INpcBuilding*> out;
    for (auto& p : places)
      if (p->type == type) out.push_back(p.get());
    return out;
  };
  w.shuffleBuildingsOfType = [this](int) { ++shuffles; };
  w.allBuildings = [this] {
    std::vector<INpcBuilding*> out;
    for (auto& p : places) out.push_back(p.get());
    return out;
  };
  // AddPlace does not touch this list, so a test that relies on unlocked buildings has to fill
  // unlockOrder itself.
  w.unlockedBuildings = [this] { return unlockOrder; };
  w.productSource = [this](int item) -> std::optional<int> {
    auto it = productType.find(item);
    return it == productType.end() ? std::nullopt : std::optional<int>(it->second);
  };
}

void StaffStreet::TearDown() {
  for (auto& s : staff) s->Destroy();
  staff.clear();
  SetStaffTable(nullptr);
  NpcStreet::TearDown();
}

// The work point is a child one unit along z, so a place at {3, 0, 0} is worked from {3, 0, 1}.
// The returned reference stays valid when more places are added, because the vector holds
// pointers.
FakePlace& StaffStreet::AddPlace(int id, int type, NpcBuildingKind kind, engine::Vec3 at) {
  auto p = std::make_unique<FakePlace>();
  p->id = id;
  p->type = type;
  p->kind = kind;
  p->go = engine::GameObject::Create("Building" + std::to_string(id));
  p->go->transform().SetPosition(at);
  p->work = engine::GameObject::Create("WorkPoint", &p->go->transform());
  p->work->transform().SetLocalPosition({0, 0, 1});
  places.push_back(std::move(p));
  return *places.back();
}

}  // namespace game::testing
