// Characters as the buildings see them: one adapter per live role, links to stations that survive
// either side going first, and the zones of a building reporting to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "game/buildings/building.h"
#include "game/buildings/charged_manager.h"
#include "game/buildings/owner_interfaces.h"
#include "game/characters/role.h"
#include "game/world/role_station.h"
#include "game/world/trigger_area.h"

namespace game {
namespace {

// Roles are made bare and owned by the test through a unique_ptr, so a test chooses when a role
// dies by leaving a scope. The engine member is there for the tests that build game objects.
class RoleStationTest : public ::testing::Test {
 protected:
  std::unique_ptr<Role> Make(int type) {
    auto r = std::make_unique<Role>(1);
    r->TypeId = type;
    return r;
  }
  engine::Engine engine;
};

TEST_F(RoleStationTest, OneAdapterPerRoleTellsItsKind) {
  EXPECT_EQ(WorkerOfRole(nullptr), nullptr);
  struct Case {
    // Player and customer are not opposites: the cook row expects false for both.
    int type;
    bool player, customer;
  } cases[] = {{kRolePlayer, true, false}, {kRoleCustomer, false, true}, {kRoleCook, false, false}};
  for (const Case& c : cases) {
    auto role = Make(c.type);
    StationWorker* w = WorkerOfRole(role.get());
    ASSERT_NE(w, nullptr);
    // Identity matters because a station keeps the adapter's pointer as its Worker; a second
    // adapter for the same role would not compare equal to it.
    EXPECT_EQ(WorkerOfRole(role.get()), w) << "the same adapter each time";
    EXPECT_EQ(RoleOfWorker(w), role.get());
    EXPECT_EQ(w->IsPlayer(), c.player) << c.type;
    EXPECT_EQ(w->IsCustomer(), c.customer) << c.type;
    // The adapter is dropped while the role is still alive, as the call needs a reference to it;
    // the role itself dies at the end of this pass of the loop.
    ForgetRoleWorker(*role);
  }
}

TEST_F(RoleStationTest, ChargingLinksTheRoleAndLeavingReleasesTheStation) {
  auto role = Make(kRolePlayer);
  ChargedManager station;
  StationWorker* w = WorkerOfRole(role.get());
  // StartCharged gives the role its link, and the station's Worker is checked after UpdateCharged
  // has run.
  station.StartCharged(*w);
  ASSERT_NE(role->ChargedManager, nullptr);
  station.UpdateCharged(1.0f, nullptr);
  EXPECT_EQ(station.Worker, w);
  bool cleared = false;
  // Leaving goes through the role's link and undoes both ends: the station loses its Worker, the
  // role loses its link, and the callback runs.
  role->ChargedManager->ClearWorkStatus(*role, [&] { cleared = true; });
  EXPECT_TRUE(cleared);
  EXPECT_EQ(station.Worker, nullptr);
  EXPECT_EQ(role->ChargedManager, nullptr);
  ForgetRoleWorker(*role);
}

TEST_F(RoleStationTest, AStationGoneFirstIsNotTouchedWhenTheRoleLeaves) {
  auto role = Make(kRolePlayer);
  auto station = std::make_unique<ChargedManager>();
  station->StartCharged(*WorkerOfRole(role.get()));
  station->UpdateCharged(1.0f, nullptr);
  // The station dies while the role is still linked to it. The link stays non-null, so
  // ClearWorkStatus must notice that its station is gone and still run the callback, or the role
  // could not finish leaving.
  station.reset();
  ASSERT_NE(role->ChargedManager, nullptr);
  bool called = false;
  role->ChargedManager->ClearWorkStatus(*role, [&] { called = true; });
  EXPECT_TRUE(called);
  ForgetRoleWorker(*role);
}

TEST_F(RoleStationTest, ARoleGoneFirstLeavesItsStationFree) {
  // Two ways for a role to go: forgotten is released by an explicit ForgetRoleWorker, while
  // dropped loses its role with no call at all and is freed later.
  ChargedManager forgotten, dropped;
  {
    auto role = Make(kRolePlayer);
    forgotten.StartCharged(*WorkerOfRole(role.get()));
    forgotten.UpdateCharged(1.0f, nullptr);
    ForgetRoleWorker(*role);  // the scene's way of removing the player
  }
  EXPECT_EQ(forgotten.Worker, nullptr);
  StationWorker* stale = nullptr;
  {
    auto cook = Make(kRoleCook);  // deleted without a word, as the spawner's characters are
    stale = WorkerOfRole(cook.get());
    dropped.StartCharged(*stale);
  }
  // The role is deleted but its adapter still exists, answering as no player with no items. It is
  // read here, before the next adapter is made, because that call discards it.
  EXPECT_FALSE(stale->IsPlayer()) << "the adapter of a gone role answers safely";
  EXPECT_TRUE(stale->GetAllItems().empty());
  auto other = Make(kRoleCustomer);
  WorkerOfRole(other.get());  // making another adapter drops the dead ones
  // StartCharged had made the cook the one staying at the station; once the dead adapter is
  // dropped, the place is empty and another worker may enter.
  EXPECT_EQ(dropped.StayCharged, nullptr);
  EXPECT_TRUE(dropped.CanEnterCharged());
  ForgetRoleWorker(*other);
}

// The handlers are empty because the test checks which zones get an owner, not what the owner does
// with their events.
struct Owner : IZoneOwner {
  void TriggerEnter(StationWorker&, engine::Transform&) override {}
  void TriggerExit(StationWorker&, engine::Transform&) override {}
  void TriggerStay(StationWorker&, engine::Transform&) override {}
};

// Without trigger the child gets no collider at all, which makes it a plain object that adoption
// must pass over.
engine::GameObject* Child(engine::GameObject& parent, const char* name, bool trigger) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  if (trigger) go->AddComponent<engine::BoxCollider>()->isTrigger = true;
  return go;
}

TEST_F(RoleStationTest, ABuildingAdoptsTheTriggerZonesUnderItButNotItsOwnOrAnInnerBuildings) {
  engine::GameObject* root = engine::GameObject::Create("Kitchen");
  root->AddComponent<Building>();
  root->AddComponent<engine::BoxCollider>()->isTrigger = true;
  engine::GameObject* food = Child(*root, "FoodArea", true);
  engine::GameObject* marker = Child(*root, "biaoshi", false);
  engine::GameObject* wok = Child(*root, "wok", false);
  engine::GameObject* deep = Child(*wok, "trigger", true);
  // This zone already has a TriggerArea. Adoption must fill in its Owner and not add a second
  // component, hence the count of one below.
  auto* kept = Child(*root, "Seat", true)->AddComponent<TriggerArea>();
  // An inner building answers for its own zones, so the search from the outer one must not claim
  // the zone beneath it.
  engine::GameObject* inner = Child(*root, "Inner", true);
  inner->AddComponent<Building>();
  engine::GameObject* innerZone = Child(*inner, "Zone", true);
  Owner owner;
  AdoptTriggerZones(*root, owner);
  EXPECT_EQ(root->GetComponent<TriggerArea>(), nullptr) << "the building answers its own trigger";
  for (engine::GameObject* zone : {food, deep}) {
    ASSERT_NE(zone->GetComponent<TriggerArea>(), nullptr) << zone->name();
    EXPECT_NE(zone->GetComponent<TriggerArea>()->Owner, nullptr);
  }
  EXPECT_EQ(marker->GetComponent<TriggerArea>(), nullptr);
  EXPECT_NE(kept->Owner, nullptr);
  EXPECT_EQ(kept->gameObject().GetComponents<TriggerArea>().size(), 1u);
  EXPECT_EQ(innerZone->GetComponent<TriggerArea>(), nullptr);
  // A zone handed over by itself (a pier's work point) is adopted.
  engine::GameObject* alone = engine::GameObject::Create("WorkPoint");
  alone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  // Here the root has a trigger and no Building, so the root itself is adopted, whereas the
  // kitchen's own trigger was left alone.
  AdoptTriggerZones(*alone, owner);
  EXPECT_NE(alone->GetComponent<TriggerArea>(), nullptr);
}

}  // namespace
}  // namespace game
