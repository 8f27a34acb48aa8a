/*
 * Lets charging stations drive a hired character as a StationWorker, and hands the character the
 * same object back as its IWorkStation. One adapter is kept per role address in a static map, and
 * calls meant for the character check first that it still lives. The station is a raw pointer that
 * counts only while the building noted through NoteStaffStation exists, so without that note the
 * adapter cannot reach its station. Forgetting a role has the station let the worker go before the
 * adapter is freed.
 */
#include "game/world/npc_station_worker.h"

#include <map>
#include <memory>
#include <vector>

#include "game/buildings/building.h"
#include "game/buildings/station_worker.h"
#include "game/characters/role.h"
#include "game/data/stage_rows.h"
#include "game/world/npc_building_views.h"

namespace game {
namespace {

class StaffWorker final : public StationWorker, public IWorkStation {
 public:
  explicit StaffWorker(Role& role) : role_(&role), life_(role.LifeToken()) {}

  Role* Alive() const { return life_.expired() ? nullptr : role_; }

  bool IsPlayer() const override { return false; }
  bool IsCustomer() const override {
    Role* r = Alive();
    return r && r->TypeId == kRoleCustomer;
  }
  // Hired workers charge only where their work state sends them.
  bool CanCharged() override { return false; }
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
  // Links both ways: the adapter keeps the station, and the role gets this adapter as its
  // ChargedManager. Null undoes both and drops the owner. A non-null station leaves owner_ alone,
  // so an owner noted beforehand survives.
  void SetChargedManager(ChargedManager* station) override {
    station_ = station;
    if (!station) owner_ = nullptr;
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
    if (Role* r = Alive()) return r->GetAllItems();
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
    Role* r = Alive();
    if (INpcBuilding* b = r ? NpcViewOf(&building) : nullptr) r->Put(*b);
  }
  void Take(Building& building) override {
    Role* r = Alive();
    if (INpcBuilding* b = r ? NpcViewOf(&building) : nullptr) r->Take(*b);
  }
  float FishSeconds() const override {
    Role* r = Alive();
    return r && r->Base ? r->Base->Fish : 0;
  }

  void ClearWorkStatus(Role&, std::function<void()> callback) override {
    // The callback is passed to the station, or run at once when there is none, so the caller's
    // next step does not depend on having a station.
    if (ChargedManager* s = Station()) s->ClearWorkStatus(*this, callback);
    else if (callback) callback();
  }
  // Null once the building holding the station has gone.
  ChargedManager* Station() const { return owner_ ? station_ : nullptr; }
  void NoteOwner(Building& b) { owner_ = &b; }

 private:
  Role* role_;
  std::weak_ptr<const int> life_;
  // Cleared by the station whenever it lets the worker go.
  ChargedManager* station_ = nullptr;
  engine::Handle<Building> owner_;
  std::vector<ItemPtr> none_;
};

std::map<const Role*, std::unique_ptr<StaffWorker>>& Workers() {
  static std::map<const Role*, std::unique_ptr<StaffWorker>> workers;
  return workers;
}

// Going through Station() means no call is made on a station whose building has gone. Nothing
// waits for the result, hence the null callback.
void Release(StaffWorker& w) {
  if (ChargedManager* s = w.Station()) s->ClearWorkStatus(w, nullptr);
}

}  // namespace

StationWorker* StaffStationWorker(Role& role) {
  auto& all = Workers();
  auto it = all.find(&role);
  // The key already matches the address, so this differs just when the token has expired and
  // Alive() gives null.
  if (it != all.end() && it->second->Alive() != &role) {
    Release(*it->second);  // a new character at a gone one's address
    all.erase(it);
    it = all.end();
  }
  if (it == all.end()) it = all.emplace(&role, std::make_unique<StaffWorker>(role)).first;
  return it->second.get();
}

Role* RoleOfStaffWorker(StationWorker* worker) {
  auto* w = dynamic_cast<StaffWorker*>(worker);
  return w ? w->Alive() : nullptr;
}

void NoteStaffStation(StationWorker* worker, Building& building) {
  if (auto* w = dynamic_cast<StaffWorker*>(worker)) w->NoteOwner(building);
}

void ForgetStaffStationWorker(const Role& role) {
  auto& all = Workers();
  auto it = all.find(&role);
  if (it == all.end()) return;
  // Must precede the erase, because the station is given a reference to the adapter and may call
  // back into it.
  Release(*it->second);
  all.erase(it);
}

}  // namespace game
