// The world's side of the non-player characters: the scene's buildings and lines through their
// views, the customers and staff the spawner makes, the mood module's frame and the cleaners'
// seats.
#include "game/world/npc_links.h"
#include "game/frame/game_context.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/building_world.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/sit_point.h"
#include "game/characters/carrier.h"
#include "game/characters/cleaner.h"
#include "game/characters/customer.h"
#include "game/characters/npc_tables.h"
#include "game/characters/station_workers.h"
#include "game/characters/viewer.h"
#include "game/data/item_readers.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/progress/emotion_module.h"
#include "game/world/fly_manager.h"
#include "game/world/live_scene.h"
#include "game/world/npc_building_views.h"
#include "game/world/npc_customer_views.h"
#include "game/world/role_station.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/wait_area.h"
#include "game/world/world_links.h"

namespace game {
namespace {

constexpr float kBillFlight = 0.5f;

// Null at three points: no live scene, no object under the id, or no T component on that object.
template <class T>
T* SceneBuilding(int id) {
  Scene* s = LiveScene();
  engine::GameObject* go = s ? s->GetBuildingObject(id) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}

// The spawner's record of a character it made; it owns the character.
class SpawnedNpc : public ISpawnedNpc {
 public:
  // The index leads from a character's address back to its record, which removeNpc needs because
  // it is given just the Npc.
  explicit SpawnedNpc(std::unique_ptr<Npc> npc) : npc_(std::move(npc)) { Index()[npc_.get()] = this; }
  // This body runs before npc_ is destroyed, so the character is still whole while its index
  // entry, its places in lines and its station worker are released. Were it freed first, both
  // Forget calls would get a dangling reference.
  ~SpawnedNpc() override {
    Index().erase(npc_.get());
    ForgetNpcViews(*npc_);
    ForgetNpcStationWorker(*npc_);
  }
  int TypeId() const override { return npc_->TypeId; }
  int Sid() const override { return npc_->Sid; }
  bool HasAgent() const override { return npc_->GetAI() != nullptr; }
  std::string StateName() const override { return npc_->GetAI() ? npc_->GetAI()->GetStateName() : ""; }
  void InitData() override { npc_->InitData(); }
  void Destroy() override { npc_->Destroy(); }
  engine::Transform* ModelRoot() const override { return npc_->GetRoot(); }
  Npc* AsNpc() const override { return npc_.get(); }
  Npc& Character() const { return *npc_; }

  static std::map<const Npc*, SpawnedNpc*>& Index() {
    return ContextValue<struct IndexTag, std::map<const Npc*, SpawnedNpc*>>();
  }

 private:
  std::unique_ptr<Npc> npc_;
};

// The record takes ownership and enters the index before Init runs, so a lookup made during Init
// already finds the character. raw is read first because npc is empty after the move.
std::shared_ptr<ISpawnedNpc> Place(std::unique_ptr<Npc> npc, engine::Transform* parent) {
  Npc* raw = npc.get();
  auto record = std::make_shared<SpawnedNpc>(std::move(npc));
  raw->Init(parent, nullptr);
  return record;
}

// The goal is pushed before Place, so the line, the index and the destination are already set when
// Init runs. With waitIndex 2, for example, the customer starts with a goal holding index 2 and
// waitPos as its destination.
std::shared_ptr<ISpawnedNpc> MakeCustomer(int id, CustomerKind kind, engine::Transform* parent, int waitIndex,
                                          engine::Vec3 waitPos) {
  Scene* scene = LiveScene();
  INpcWaitArea* hall = NpcLineViewOf(scene ? scene->HallWaitArea.Get() : nullptr);
  if (!hall) {
    LOG_ERROR("spawner: no hall line; customer {} is not made", id);
    return nullptr;
  }
  auto customer = std::make_unique<Customer>(id);
  customer->TypeId = kRoleCustomer;
  // The kind becomes two flags; a kind other than these two leaves both false.
  customer->IsRichMan = kind == CustomerKind::RichMan;
  customer->IsStomach = kind == CustomerKind::BigEater;
  auto goal = std::make_shared<Goal>();
  goal->TheWaitArea = hall;
  goal->WaitIndex = waitIndex;
  goal->destPoint = waitPos;
  customer->PushGoal(goal);
  // Taken before the move empties customer. The object keeps its address inside the record, so raw
  // stays usable for LoadModel while record is held.
  Customer* raw = customer.get();
  auto record = Place(std::move(customer), parent);
  raw->LoadModel();
  return record;
}

std::shared_ptr<ISpawnedNpc> MakeStaff(int id, int type, engine::Transform* parent) {
  std::unique_ptr<Staff> staff;
  switch (type) {
    case kRoleCarrier: staff = std::make_unique<Carrier>(id); break;
    case kRoleCook: staff = std::make_unique<Cooker>(id); break;
    case kRoleCashier: staff = std::make_unique<Cashier>(id); break;
    case kRoleCleaner: staff = std::make_unique<Cleanner>(id); break;
    case kRoleFisher: staff = std::make_unique<Fisher>(id); break;
    default: return nullptr;
  }
  // Set before Place so that Init already sees the role. An unknown type has returned null by now,
  // leaving no record or index entry behind.
  staff->TypeId = type;
  Staff* raw = staff.get();
  auto record = Place(std::move(staff), parent);
  raw->LoadModel();
  return record;
}

// The target's position is copied once as the destination, while BuildingObj keeps pointing at the
// object itself. Viewers made here share one id, so the id cannot tell them apart.
std::shared_ptr<ISpawnedNpc> MakeViewer(engine::Transform* parent, engine::Transform* target) {
  if (!parent || !target) {
    LOG_ERROR("spawner: a viewer needs a start point and a place; none is made");
    return nullptr;
  }
  auto viewer = std::make_unique<Viewer>(Viewer::kViewerId);
  auto goal = std::make_shared<Goal>();
  goal->destPoint = target->position();
  goal->BuildingObj = &target->gameObject();
  viewer->PushGoal(goal);
  Viewer* raw = viewer.get();
  auto record = Place(std::move(viewer), parent);
  raw->LoadModel();
  return record;
}

// The scene's dining tables in one list that every customer reads and shuffles.
std::vector<INpcDiningTable*>* SceneTables() {
  // Kept between calls so that an order shuffled by one customer is what the next one reads, until
  // a rebuild restores the scene's order.
  struct Cache {
    const Scene* forScene = nullptr;
    std::vector<INpcDiningTable*> tables;
    size_t count = 0;
  };
  Cache& cache = GameContext::Current<Cache>();
  const Scene*& forScene = cache.forScene;
  std::vector<INpcDiningTable*>& tables = cache.tables;
  size_t& count = cache.count;
  Scene* s = LiveScene();
  if (!s) return nullptr;
  auto it = s->BuildsByType.find(SpawnerManager::DESK_TYPE);
  size_t n = it == s->BuildsByType.end() ? 0 : it->second.size();
  // count holds the number of scene entries, not of tables found. With five entries of which four
  // have a DiningTable, count is 5 and the list holds 4; comparing n with the list's size instead
  // would force a rebuild on every call. The loop below adds the case of a table whose object has
  // gone.
  bool stale = forScene != s || count != n;
  for (INpcDiningTable* t : tables) stale = stale || !t->BuildingObject();
  if (stale) {
    forScene = s;
    count = n;
    // The same vector is refilled, so a pointer handed out earlier still leads to the current
    // list, but iterators and positions taken from it do not survive.
    tables.clear();
    if (it != s->BuildsByType.end())
      for (ISceneBuilding* b : it->second)
        if (INpcDiningTable* t = NpcTableViewOf(SceneBuilding<DiningTable>(b->GetBuildingId()))) tables.push_back(t);
  }
  return &tables;
}

std::vector<INpcBuilding*> OfType(int type) {
  std::vector<INpcBuilding*> out;
  Scene* s = LiveScene();
  // Without a scene this is a default iterator, which must not be compared with end(); that is why
  // the next line tests s first. The result follows the order of the scene's own list, so an
  // earlier shuffleBuildingsOfType shows in it.
  auto it = s ? s->BuildsByType.find(type) : decltype(s->BuildsByType.end()){};
  if (!s || it == s->BuildsByType.end()) return out;
  for (ISceneBuilding* b : it->second)
    if (INpcBuilding* v = NpcViewOf(SceneBuilding<Building>(b->GetBuildingId()))) out.push_back(v);
  return out;
}

// Spawns a bill at from and flies it to the end point; the scene takes it over as cash when the
// flight's callback runs.
void DropBill(engine::Vec3 from, engine::Vec3 to) {
  auto& spawn = WorldLinks::Current().spawn;
  engine::GameObject* bill = spawn ? spawn("Cash", true) : nullptr;
  Scene* scene = LiveScene();
  if (!bill || !scene) return;
  bill->transform().SetPosition(from);
  std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
  p->trans = &bill->transform();
  p->startPos = from;
  p->endPos = to;
  p->druation = kBillFlight;
  // By the time the callback runs the bill may be destroyed or the scene replaced, so it holds a
  // handle and looks the scene up again instead of keeping the pointers above.
  engine::Handle<engine::GameObject> flown(bill);
  p->callBack = [flown] {
    Scene* s = LiveScene();
    if (flown && s) s->AddCash(flown.Get());
  };
  FlyManager::Instance().AddFlyParam(std::move(p), nullptr);
}

// Hooks that need the scene look it up when called instead of capturing it, so they follow a
// change of scene without being linked again. With no scene they answer null, false or an empty
// list, and the shuffle does nothing.
void LinkWorld(NpcWorld& w) {
  w.diningTables = SceneTables;
  w.cashRegisters = [] {
    std::vector<INpcCashRegister*> out;
    Scene* s = LiveScene();
    auto it = s ? s->BuildsByType.find(SpawnerManager::CASH_TYPE) : decltype(s->BuildsByType.end()){};
    if (s && it != s->BuildsByType.end())
      for (ISceneBuilding* b : it->second)
        if (INpcCashRegister* r = NpcRegisterViewOf(SceneBuilding<CashRigster>(b->GetBuildingId()))) out.push_back(r);
    return out;
  };
  w.diningTable = [](int id) { return NpcTableViewOf(SceneBuilding<DiningTable>(id)); };
  w.cashRegister = [](int id) { return NpcRegisterViewOf(SceneBuilding<CashRigster>(id)); };
  w.isUnlocked = [](int id) {
    Scene* s = LiveScene();
    return s && s->IsUnlockBuilding(id);
  };
  w.building = [](int id) { return NpcViewOf(SceneBuilding<Building>(id)); };
  w.buildingsOfType = OfType;
  w.shuffleBuildingsOfType = [](int type) {
    Scene* s = LiveScene();
    auto it = s ? s->BuildsByType.find(type) : decltype(s->BuildsByType.end()){};
    if (!s || it == s->BuildsByType.end()) return;
    auto& list = it->second;
    // Walks down from the last building, swapping it with one drawn at or below it. For three
    // buildings i is 2, then 1, and Range gets (0, 3), then (0, 2). This relies on Range leaving
    // out its upper bound, as index 3 would be past the end. The scene's own list is reordered,
    // but the separate table list in SceneTables is not.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[engine::Random::Range(0, i + 1)]);
  };
  w.allBuildings = [] {
    std::vector<INpcBuilding*> out;
    if (Scene* s = LiveScene())
      for (auto& [id, b] : s->GetAllBuilding())
        if (INpcBuilding* v = NpcViewOf(SceneBuilding<Building>(id))) out.push_back(v);
    return out;
  };
  w.unlockedBuildings = [] {
    auto& hook = SceneLinks::Current().unlockedBuildings;
    return hook ? hook() : std::vector<int>{};
  };
  // Empty both for an item without a row and for a row that names no source, so a caller cannot
  // tell the two apart.
  w.productSource = [](int itemId) -> std::optional<int> {
    const TBItemBase* row = bworld::ItemRow(itemId);
    if (!row) return std::nullopt;
    std::optional<int32_t> type = ProductSource(*row);
    return type ? std::optional<int>(*type) : std::nullopt;
  };
  w.hallLine = []() -> INpcWaitArea* {
    Scene* s = LiveScene();
    return NpcLineViewOf(s ? s->HallWaitArea.Get() : nullptr);
  };
  w.endPoint = []() -> engine::GameObject* {
    engine::Transform* end = SpawnerManager::Instance().GetEndPoint();
    return end ? &end->gameObject() : nullptr;
  };
  // Does nothing for a character with no record in the index. Otherwise the character may be
  // deleted before this returns, so the caller must not touch npc afterwards.
  w.removeNpc = [](Npc& npc) {
    auto& index = SpawnedNpc::Index();
    auto it = index.find(&npc);
    // The record owns the character: dropping it from the spawner deletes both.
    if (it != index.end()) SpawnerManager::Instance().RemoveNpc(it->second);
  };
  // Null when the spawner has no record for the sid, or has one that is not a SpawnedNpc.
  w.getNpc = [](int sid) -> Npc* {
    auto* record = dynamic_cast<SpawnedNpc*>(SpawnerManager::Instance().GetNpc(sid));
    return record ? &record->Character() : nullptr;
  };
  w.fire = [](int eventId, Customer& customer) {
    EventExtension::Fire(GameEntry::Event(), static_cast<CustomEventType>(eventId), nullptr, &customer);
  };
  w.constValue = [](int id) { return Game::GetConstValue(id); };
  w.dropCash = DropBill;
}

void LinkSpawner(SpawnerLinks& s) {
  s.makeCustomer = MakeCustomer;
  s.makeStaff = MakeStaff;
  s.makeViewer = MakeViewer;
  s.characterType = [](int id) -> std::optional<int> {
    const TBCharacterBase* row = StaffRow(id);
    return row ? std::optional<int>(row->Type) : std::nullopt;
  };
}

// cleanerGoalDone is replaced outright, while the other three hooks are filled just when empty, so
// one installed earlier stays. npcOf gives null for a worker whose role is not an Npc, and the
// hooks then do nothing or answer false or zero.
void LinkSeats(SeatLinks& seats) {
  auto npcOf = [](StationWorker& w) { return dynamic_cast<Npc*>(NpcRoleOfWorker(&w)); };
  seats.cleanerGoalDone = [npcOf](StationWorker& cleaner) {
    if (Npc* n = npcOf(cleaner)) n->AddGoalCompeleteNum();
  };
  if (!seats.isCleanner)
    seats.isCleanner = [npcOf](StationWorker& cleaner) {
      Npc* n = npcOf(cleaner);
      return n && n->TypeId == kRoleCleaner;
    };
  if (!seats.cleanSpeed)
    seats.cleanSpeed = [npcOf](StationWorker& cleaner) {
      Npc* n = npcOf(cleaner);
      return n && n->Base ? n->Base->CleanSpeed : 0.0f;
    };
  if (!seats.faceToward)
    seats.faceToward = [npcOf](StationWorker& cleaner, engine::Vec3 toward) {
      Npc* n = npcOf(cleaner);
      engine::Transform* root = n ? n->GetRoot() : nullptr;
      if (!root) return;
      engine::Vec3 d = toward - root->position();
      // Height is dropped to keep the turn level. If the point lies straight above or below, say a
      // difference of (0, 2, 0), no direction is left and the old heading stays.
      d.y = 0;
      if (d.x != 0 || d.z != 0) n->SetForward(d);
    };
}

}  // namespace

void LinkNpcsToWorld() {
  // Three ways through the adapter of roles: role to worker, worker back to role, and forgetting a
  // role. The cast is needed because the hook is handed a const Role and ForgetRoleWorker takes a
  // mutable one.
  SetNpcWorkerSource({[](Role& r) { return WorkerOfRole(&r); }, RoleOfWorker, [](const Role& r) { ForgetRoleWorker(const_cast<Role&>(r)); }});
  LinkWorld(NpcWorld::Current());
  LinkSpawner(SpawnerLinks::Current());
  LinkSeats(SeatLinks::Current());
  SceneLinks& s = SceneLinks::Current();
  // Instance() is reached when the hook runs, so linking does not itself touch the module.
  s.emotionInit = [] { EmotionModule::Instance().Init(); };
  s.emotionUpdate = [](float dt, float real) { EmotionModule::Instance().Update(dt, real); };
  s.emotionShut = [] { EmotionModule::Instance().Shut(); };
}

}  // namespace game
