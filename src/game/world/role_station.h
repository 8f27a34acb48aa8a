#pragma once
// A character seen from the buildings: any Role works stations, takes from producers and puts
// into kitchens, tables and the bin through one adapter kept per live character.
#include "game/buildings/station_worker.h"
#include "game/characters/character_world.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Building;
class IZoneOwner;
class Role;

// The role's adapter, made on first use; null for a character with no role.
StationWorker* WorkerOfRole(Role* role);
// The character behind a touched collider, as a station worker (null: not a character).
StationWorker* WorkerOfCollider(engine::Collider& other);
// The role behind an adapter (null: not a role's adapter or the role is gone).
Role* RoleOfWorker(StationWorker* worker);
// The role is going: every station it works or charges at lets it go, its adapter is dropped.
void ForgetRoleWorker(Role& role);

// A building as a character takes from and puts into it.
class BuildingForRole : public IRoleBuilding {
 public:
  explicit BuildingForRole(Building& b) : b_(b) {}
  int BuildingId() const override;
  int BuildingType() const override;
  bool OnlyTakeOne() const override;
  float TakeOrPutInterval() const override;
  ItemPtr TakeItem() override;
  bool PutItem(const ItemPtr& item, std::function<void()> onLanded) override;
  void PutSound() override;

 private:
  Building& b_;
};

// Every trigger zone under `root` (the root itself when it is not the building) reports to the
// owner; zones that already carry a TriggerArea keep it.
void AdoptTriggerZones(engine::GameObject& root, IZoneOwner& owner);

}  // namespace game
