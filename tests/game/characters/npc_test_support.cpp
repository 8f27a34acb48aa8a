/*
 * Builds the headless restaurant in which customer tests run. SetUp fills the NPC table, the pools
 * and the constants, then points the NpcWorld callbacks at the fixture's own containers, so a
 * customer's requests and reports end up in lists that a test can read. The fakes hold the shared
 * state of lines, seats and kitchen orders, which customers change by joining, sitting and
 * leaving. A test adds tables and registers, spawns customers and then drives time with the tick
 * helpers. TearDown destroys the customers before the base fixture is taken down.
 */
#include "npc_test_support.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/render/animator.h"
#include "framework/core/framework_root.h"
#include "framework/fsm/fsm_component.h"
#include "game/characters/npc_tables.h"
#include "game/frame/simple_pool.h"
#include "game/progress/emotion_module.h"

namespace game::testing {

namespace {
std::unique_ptr<engine::GameObject> WalkerTemplate(const std::string& name) {
  auto t = engine::GameObject::CreateDetached(name);
  t->AddComponent<engine::NavMeshAgent>();
  engine::GameObject* model = engine::GameObject::Create("Model", &t->transform());
  auto* anim = model->AddComponent<engine::Animator>();
  for (const char* clip : {"Idle", "Walk", "SitIdle", "Rest", "Clean"}) anim->states.push_back({clip, 1.0f, true});
  engine::GameObject::Create("ItemAttach", &model->transform());
  return t;
}
}  // namespace

// The index is only checked for range; the real place is the order of arrival. With two NPCs
// waiting, a newcomer passing index 0 still becomes third.
bool FakeLine::Occupy(int index, Npc& npc) {
  if (index < 0 || index >= PointCount()) {
    log.push_back("index is out of range!");
    return false;
  }
  if (static_cast<int>(line.size()) >= PointCount()) return false;
  line.push_back(&npc);
  return true;
}

// Closes the gap behind the one who leaves. If the head of a line with indexes 0, 1, 2 goes, the
// other two become 0 and 1 and get NeedStepForward, and IsLineHead stays false for the new head
// until that flag is cleared. An NPC that is not in the line changes nothing.
void FakeLine::Leave(Npc& npc) {
  auto it = std::find(line.begin(), line.end(), &npc);
  if (it == line.end()) return;
  it = line.erase(it);
  for (; it != line.end(); ++it) {
    auto* c = dynamic_cast<Customer*>(*it);
    if (!c || !c->CurrentGoal()) continue;
    --c->CurrentGoal()->WaitIndex;
    c->NeedStepForward = true;
  }
}

void FakeSeat::RemoveMyOrder() {
  if (!kitchen) return;
  auto it = std::find(kitchen->orders.begin(), kitchen->orders.end(), this);
  if (it != kitchen->orders.end()) kitchen->orders.erase(it);
}

// Returns the lowest seat index that is neither reserved nor busy and is clean, or -1 when there
// is none.
int FakeTable::GetEmptyAndCleanSit() {
  for (size_t i = 0; i < seats.size(); ++i)
    if (!seats[i]->reserved && !seats[i]->busy && seats[i]->clean) return static_cast<int>(i);
  return -1;
}

int FakeTable::Sit(int seat, Customer& customer) {
  if (seat < 0 || seat >= static_cast<int>(seats.size())) return -1;
  FakeSeat& s = *seats[seat];
  // The seat is marked taken before the customer is told, so whatever the customer asks during the
  // calls below sees it as busy.
  s.busy = true;
  s.reserved = false;
  s.customer = &customer;
  customer.PlayAction("SitIdle", false);
  customer.SavaSitInfo(kitchen, &s);
  customer.Sit(&s);
  // Customers flagged IsStomach place no ordinary order on sitting down.
  if (!customer.IsStomach && kitchen) kitchen->PlaceOrder(s);
  return seat;
}

void NpcStreet::SetUp() {
  engine::Navigation::UseStraightLineAgents(true);
  CharacterStreet::SetUp();
  auto* root = engine::GameObject::Create("GameFramework");
  root->AddComponent<fw::FrameworkRoot>();
  fsm = root->AddComponent<fw::FsmComponent>();

  // Id Name Desc Type Prefab SpeedBase ChecklistNum
  tables.Load<TBNpcBase>({"1\tguest\tg\t1\t101|102\t4\t2|2", "9999\trich\tr\t1\t101\t4\t1|1",
                          "8887\tbig\tb\t1\t102\t4\t1|1"});
  SetNpcBaseTable(tables.Service().GetDataTable<TBNpcBase>());
  for (const char* look : {"Guest_Man", "Guest_Woman", "BigMan"}) MakePool(look, WalkerTemplate(look));
  MakePool("SpeedUp", engine::GameObject::CreateDetached("SpeedUp"));
  for (const char* bubble : Customer::kEmotionNames) MakePool(bubble, engine::GameObject::CreateDetached(bubble));

  spawnPoint = engine::GameObject::Create("SpawnPoint");
  spawnPoint->transform().SetPosition({0, 0, -4});
  endPoint = engine::GameObject::Create("EndPoint");
  endPoint->transform().SetPosition({-6, 0, -4});
  // Three points, one unit apart, with the head at z = 0 and the tail towards the spawn point, so
  // the hall holds three customers.
  hall.points = {{0, 0, 0}, {0, 0, -1}, {0, 0, -2}};
  consts = {{30, "0"}, {33, "3"}, {35, "2"}, {36, "1003"}, {28, "30|30|40"}, {29, "10|20"}};

  NpcWorld w;
  // The callbacks capture the fixture and read its containers when called, so tables and registers
  // added after SetUp are found too.
  w.fsm = [this] { return fsm; };
  w.diningTables = [this] { return &deskList; };
  w.cashRegisters = [this] {
    std::vector<INpcCashRegister*> out;
    for (auto& r : registers) out.push_back(r.get());
    return out;
  };
  w.diningTable = [this](int id) -> INpcDiningTable* {
    for (auto& t : tableStore)
      if (t->id == id) return t.get();
    return nullptr;
  };
  w.cashRegister = [this](int id) -> INpcCashRegister* {
    for (auto& r : registers)
      if (r->id == id) return r.get();
    return nullptr;
  };
  w.isUnlocked = [this](int id) { return std::find(locked.begin(), locked.end(), id) == locked.end(); };
  w.hallLine = [this] { return &hall; };
  w.endPoint = [this] { return endPoint; };
  w.removeNpc = [this](Npc& npc) {
    auto it = std::find_if(npcs.begin(), npcs.end(), [&](auto& c) { return c.get() == &npc; });
    // npcs owns the customers, so erasing one destroys it and leaves raw pointers from Spawn
    // dangling; Alive tells whether one is still there.
    if (it != npcs.end()) npcs.erase(it);
  };
  w.getNpc = [this](int sid) -> Npc* {
    for (auto& c : npcs)
      if (c->Sid == sid) return c.get();
    return nullptr;
  };
  w.fire = [this](int id, Customer& c) { events.emplace_back(id, c.Sid); };
  // The count check keeps operator[] from inserting an entry for an unknown id, which yields an
  // empty string.
  w.constValue = [this](int id) { return consts.count(id) ? consts[id] : std::string(); };
  w.dropCash = [this](engine::Vec3 from, engine::Vec3 to) { bills.emplace_back(from, to); };
  NpcWorld::Current() = w;
  ConnectCustomerEmotions();
  // Set before Init, so the constants are already reachable while the module initialises.
  EmotionModule::Instance().ConstValue = w.constValue;
  EmotionModule::Instance().Init();
}

void NpcStreet::TearDown() {
  for (auto& c : npcs) c->Destroy();
  npcs.clear();
  SetNpcBaseTable(nullptr);
  CharacterStreet::TearDown();
  engine::Navigation::UseStraightLineAgents(false);
}

FakeTable& NpcStreet::AddTable(int id, int seatCount) {
  auto t = std::make_unique<FakeTable>();
  t->id = id;
  t->kitchen = &kitchen;
  for (int i = 0; i < seatCount; ++i) {
    auto s = std::make_unique<FakeSeat>();
    s->kitchen = &kitchen;
    s->sitObject = engine::GameObject::Create("SitTransform");
    // Seats stand two units apart, shifted by the last digit of the id: table 40001 has seats at x
    // = 2, 4, 6.
    s->sitObject->transform().SetPosition({static_cast<float>(2 * i + 2 * (id % 10)), 0, 8});
    t->seats.push_back(std::move(s));
  }
  deskList.push_back(t.get());
  tableStore.push_back(std::move(t));
  // The table lives on the heap, so this reference and the pointer in deskList stay valid when
  // tableStore grows.
  return *tableStore.back();
}

FakeRegister& NpcStreet::AddRegister(int id, int places) {
  auto r = std::make_unique<FakeRegister>();
  r->id = id;
  for (int i = 0; i < places; ++i) r->line.points.push_back({6, 0, static_cast<float>(2 - i)});
  registers.push_back(std::move(r));
  return *registers.back();
}

// Returns null when no line goal can be made. The fixture keeps ownership, and the customer is
// already in npcs when its model loads, so lookups by Sid find it by then.
Customer* NpcStreet::Spawn(int rowId) {
  auto c = std::make_unique<Customer>(rowId);
  c->IsRichMan = rowId == Customer::kRichManId;
  c->IsStomach = rowId == Customer::kBigEaterId;
  GoalPtr goal = MakeLineGoal(hall);
  if (!goal) return nullptr;
  c->PushGoal(goal);
  c->Init(&spawnPoint->transform(), nullptr);
  Customer* raw = c.get();
  npcs.push_back(std::move(c));
  raw->LoadModel();
  raw->SetPosition(spawnPoint->transform().position());
  return raw;
}

// Needs a customer that is already seated on a sit goal. A failed ASSERT returns from this helper
// only, and the calling test runs on. With Num 2 and nothing counted yet, the loop serves two
// dishes of one second each.
void NpcStreet::ServeMeal(Customer& c, int foodId) {
  Goal* goal = c.CurrentGoal();
  ASSERT_TRUE(goal && goal->IsSitGoal);
  auto* seat = static_cast<FakeSeat*>(c.SeatState());
  ASSERT_TRUE(seat);
  while (goal->CompeleteNum < goal->Num) {
    c.StartEat(foodId);
    Tick(1);
    c.EndEat(foodId);
    c.AddGoalCompeleteNum();
  }
  c.StandUp();
  seat->busy = false;
  // The seat is left dirty, so GetEmptyAndCleanSit skips it until it has been cleaned.
  seat->clean = false;
  seat->customer = nullptr;
}

int NpcStreet::GuestCount() const {
  int n = 0;
  for (auto& c : npcs)
    if (c->GetAI() && c->GetAI()->GetStateName() != "VornhaleGames.DisapperState") ++n;
  return n;
}

std::string NpcStreet::StateOf(const Customer& c) const { return c.GetAI() ? c.GetAI()->GetStateName() : ""; }

// Compares addresses and never reads through c, so a pointer to a removed customer may be passed.
bool NpcStreet::Alive(const Customer* c) const {
  return std::any_of(npcs.begin(), npcs.end(), [&](auto& p) { return p.get() == c; });
}

// The condition is checked before each 0.05 s frame and once more after the last, so one that
// already holds costs no time.
bool NpcStreet::TickUntil(const std::function<bool()>& done, double limit) {
  for (double t = 0; t < limit; t += 0.05) {
    if (done()) return true;
    Tick(0.05, 0.05);
  }
  return done();
}

}  // namespace game::testing
