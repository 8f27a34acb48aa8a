/*
 * Lets buildings and characters work together without knowing each other's types. Each Role gets
 * one RoleWorker, kept in a map by the role's address and guarded by its life token, and buildings
 * see it as a StationWorker. Trigger zones reach a building through a ZoneRelay, which turns the
 * arriving Role into its worker before calling the zone owner. In the other direction
 * BuildingForRole wraps a building for the role's Put and Take. An adapter must be released from
 * its station before it is deleted, which Release takes care of.
 */
#include "game/world/role_station.h"

#include <map>
#include <memory>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "game/buildings/building.h"
#include "game/buildings/owner_interfaces.h"
#include "game/characters/role.h"
#include "game/data/stage_rows.h"
#include "game/frame/game_context.h"
#include "game/world/trigger_area.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// Every call first checks that the role still lives: a station may still name a worker whose
// character has just gone.
class RoleWorker final : public StationWorker, public IWorkStation {
 public:
  // The token is taken together with the pointer because the address alone proves nothing: a later
  // character may be allocated at the same place.
  explicit RoleWorker(Role& role) : role_(&role), life_(role.LifeToken()) {}

  Role* Alive() const { return life_.expired() ? nullptr : role_; }
  // False once the first role has died, even if the new role has the same address, since Alive
  // then gives null.
  bool SameRole(const Role& r) const { return Alive() == &r; }

  bool IsPlayer() const override {
    Role* r = Alive();
    return r && r->TypeId == kRolePlayer;
  }
  bool IsCustomer() const override {
    Role* r = Alive();
    return r && r->TypeId == kRoleCustomer;
  }
  bool CanCharged() override {
    Role* r = Alive();
    return r && r->CanCharged();
  }
  void StartCharged() override {
    if (Role* r = Alive()) r->StartCharged();
  }
  void StayCharged(float t) override {
    if (Role* r = Alive()) r->StayCharged(t);
  }
  void StopCharged() override {
    if (Role* r = Alive()) r->StopCharged();
  }
  void SetActiveAttach(bool active) override {
    if (Role* r = Alive()) r->SetActiveAttach(active);
  }
  void HideWorkProgress() override {
    if (Role* r = Alive(); r && r->HUD) r->HUD->SetWorkProgress(false, 0);
  }
  void SetResetEffectState(bool dozing) override {
    if (Role* r = Alive()) r->SetResetEffectState(dozing);
  }
  // Links both ways: the adapter remembers the station and its life token, and the role gets this
  // adapter as its work station. Passing null undoes both sides.
  void SetChargedManager(ChargedManager* station) override {
    station_ = station;
    stationLife_ = station ? station->LifeToken() : std::weak_ptr<const int>();
    if (Role* r = Alive()) r->ChargedManager = station ? this : nullptr;
  }
  void PlayAction(const std::string& action) override {
    if (Role* r = Alive()) r->PlayAction(action, false);
  }
  void SetWorkIcon(const std::string& icon) override {
    if (Role* r = Alive(); r && r->HUD) r->HUD->SetWorkIcon(icon);
  }
  void SetWorkProgress(float progress) override {
    if (Role* r = Alive(); r && r->HUD) r->HUD->SetWorkProgress(true, progress);
  }
  float CookingSpeed() const override {
    Role* r = Alive();
    return r && r->Base ? r->Base->CookingSpeed : 0;
  }
  void SetPosition(engine::Vec3 pos) override {
    if (Role* r = Alive()) r->SetPosition(pos);
  }
  void SetForward(engine::Vec3 forward) override {
    if (Role* r = Alive()) r->SetForward(forward);
  }
  std::vector<ItemPtr>& GetAllItems() override {
    Role* r = Alive();
    if (r) return r->GetAllItems();
    // A reference has to be returned even for a dead role; the spare list is emptied first in case
    // an earlier caller added to it.
    none_.clear();
    return none_;
  }
  void DestroyItem(const ItemPtr& item) override {
    if (Role* r = Alive()) r->DestroyItem(item);
  }
  void Discard() override {
    if (Role* r = Alive()) r->Discard();
  }
  void Put(Building& building) override {
    // The wrapper lives on the stack for this one call, so the role must not keep a pointer to it.
    BuildingForRole b(building);
    if (Role* r = Alive()) r->Put(b);
  }
  void Take(Building& building) override {
    BuildingForRole b(building);
    if (Role* r = Alive()) r->Take(b);
  }
  float FishSeconds() const override {
    Role* r = Alive();
    return r && r->Base ? r->Base->Fish : 0;
  }

  // IWorkStation: the character leaves the station it is linked to.
  void ClearWorkStatus(Role&, std::function<void()> callback) override {
    // With no station left the callback still runs, so a caller that waits for the release is not
    // left hanging.
    if (ChargedManager* s = Station()) s->ClearWorkStatus(*this, callback);
    else if (callback) callback();
  }

  // Null once the station's building has gone.
  ChargedManager* Station() const { return stationLife_.expired() ? nullptr : station_; }

 private:
  Role* role_;
  std::weak_ptr<const int> life_;
  ChargedManager* station_ = nullptr;
  std::weak_ptr<const int> stationLife_;
  std::vector<ItemPtr> none_;
};

// Adapters are held by pointer, so a StationWorker handed out stays at its address until its entry
// is released or replaced.
std::map<const Role*, std::unique_ptr<RoleWorker>>& Workers() {
  return ContextValue<struct WorkersTag, std::map<const Role*, std::unique_ptr<RoleWorker>>>();
}

// The station lets go first, because ClearWorkStatus receives the adapter itself and needs it
// alive; only then is it deleted.
void Release(std::unique_ptr<RoleWorker>& w) {
  if (ChargedManager* s = w->Station()) s->ClearWorkStatus(*w, nullptr);
  w.reset();
}

// Characters that went without saying so (non-player characters deleted by the spawner).
void DropDeadWorkers() {
  auto& all = Workers();
  for (auto it = all.begin(); it != all.end();) {
    if (!it->second->Alive()) {
      Release(it->second);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
}

// A zone of a building: roles arrive, the building hears its station worker.
class ZoneRelay final : public ITriggerAreaOwner {
 public:
  explicit ZoneRelay(IZoneOwner& owner) : owner_(owner) {}
  void TriggerEnter(Role& role, engine::Transform& zone) override {
    // The lookup creates the adapter if this is the role's first contact with a building.
    if (StationWorker* w = WorkerOfRole(&role)) owner_.TriggerEnter(*w, zone);
  }
  void TriggerExit(Role& role, engine::Transform& zone) override {
    if (StationWorker* w = WorkerOfRole(&role)) owner_.TriggerExit(*w, zone);
  }
  void TriggerStay(Role& role, engine::Transform& zone) override {
    if (StationWorker* w = WorkerOfRole(&role)) owner_.TriggerStay(*w, zone);
  }

 private:
  IZoneOwner& owner_;
};

// The relays of the zones under one object live on that object and go with it (and with the
// trigger areas that point at them).
class ZoneRelays final : public engine::Component {
 public:
  ZoneRelay& For(IZoneOwner& owner) {
    // One relay per owner, so adopting the same root again gives back the same object and Owner
    // pointers set earlier stay valid.
    auto& slot = relays_[&owner];
    if (!slot) slot = std::make_unique<ZoneRelay>(owner);
    return *slot;
  }

 private:
  std::map<const IZoneOwner*, std::unique_ptr<ZoneRelay>> relays_;
};

bool HasTrigger(engine::GameObject& go) {
  for (engine::Collider* c : go.GetComponents<engine::Collider>())
    if (c->isTrigger) return true;
  return false;
}

// Walks the subtree and points its trigger zones at the relay. An existing TriggerArea is reused,
// but its Owner is overwritten. `self` is false only for a root that is the building; children are
// passed true.
void Adopt(engine::GameObject& go, ITriggerAreaOwner& relay, bool self) {
  if (self && HasTrigger(go)) {
    auto* area = go.GetComponent<TriggerArea>();
    if (!area) area = go.AddComponent<TriggerArea>();
    area->Owner = &relay;
  }
  engine::Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    // A building inside a building answers its own zones.
    if (child.GetComponent<Building>()) continue;
    Adopt(child, relay, true);
  }
}

}  // namespace

// A known live role is answered from the map. Otherwise a stale entry at the same address is
// released, other dead workers are swept out, and a new adapter is made.
StationWorker* WorkerOfRole(Role* role) {
  if (!role) return nullptr;
  auto& all = Workers();
  auto it = all.find(role);
  if (it != all.end()) {
    if (it->second->SameRole(*role)) return it->second.get();
    Release(it->second);  // a new character at a dead one's address
    all.erase(it);
  }
  // The sweep runs only when an adapter is about to be made, which keeps the frequent lookups
  // cheap and the map from growing with dead roles.
  DropDeadWorkers();
  auto& slot = all[role];
  slot = std::make_unique<RoleWorker>(*role);
  return slot.get();
}

// Needs the roleOf hook; until that is set no collider resolves to a worker.
StationWorker* WorkerOfCollider(engine::Collider& other) {
  if (other.IsDestroyed()) return nullptr;
  auto& links = WorldLinks::Current();
  Role* role = links.roleOf ? links.roleOf(other.gameObject()) : nullptr;
  return WorkerOfRole(role);
}

Role* RoleOfWorker(StationWorker* worker) {
  // The cast also lets a null worker through as null, so callers need not test first.
  auto* w = dynamic_cast<RoleWorker*>(worker);
  return w ? w->Alive() : nullptr;
}

// Does nothing for a role that never had an adapter, so it can be called for any departing role.
void ForgetRoleWorker(Role& role) {
  auto& all = Workers();
  auto it = all.find(&role);
  if (it == all.end()) return;
  Release(it->second);
  all.erase(it);
}

int BuildingForRole::BuildingId() const { return b_.BuildingId; }
int BuildingForRole::BuildingType() const { return b_.BuildingType; }
bool BuildingForRole::OnlyTakeOne() const { return b_.OnlyTakeOne; }
float BuildingForRole::TakeOrPutInterval() const { return b_.TakeOrPutInterval; }
ItemPtr BuildingForRole::TakeItem() { return b_.TakeItem(); }
bool BuildingForRole::PutItem(const ItemPtr& item, std::function<void()> onLanded) {
  return b_.PutItem(item, std::move(onLanded));
}
void BuildingForRole::PutSound() { b_.PutSound(); }

void AdoptTriggerZones(engine::GameObject& root, IZoneOwner& owner) {
  auto* relays = root.GetComponent<ZoneRelays>();
  if (!relays) relays = root.AddComponent<ZoneRelays>();
  // If the root holds the Building, its own trigger colliders are skipped and only those below it
  // are adopted; a root without one is included.
  Adopt(root, relays->For(owner), root.GetComponent<Building>() == nullptr);
}

}  // namespace game
