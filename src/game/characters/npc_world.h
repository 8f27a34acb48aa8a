#pragma once
// What non-player characters call in the scene, the buildings and the spawner. Each piece is a
// narrow interface or hook; one that is not wired is logged as not built and does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/characters/character_world.h"
#include "game/characters/goal.h"
#include "game/progress/emotion_module.h"

namespace engine {
class GameObject;
}
namespace fw {
class FsmComponent;
}

namespace game {

class Npc;
class Customer;
class Staff;
class Thielf;

// A waiting line (the hall line, a register's checkout line).
class INpcWaitArea {
 public:
  virtual ~INpcWaitArea() = default;
  virtual int PointCount() const = 0;
  virtual engine::Vec3 PointPosition(int index) const = 0;
  virtual engine::Vec3 PointForward(int index) const = 0;
  // Next free place; -1 when the line is full.
  virtual int GetFreePointIndex() const = 0;
  virtual bool IsAllBusy() const = 0;
  // False when the line refused the customer (full): it waits where it is and asks again.
  virtual bool Occupy(int index, Npc& npc) = 0;
  // The character leaves the line; the others move up and are told to step forward.
  virtual void Leave(Npc& npc) = 0;
  virtual bool IsLineHead(const Customer& customer) const = 0;
};

// A seat's state, as its customer sees it.
class INpcSeat : public IEmotionSeat {
 public:
  // Withdraws the seat's first queued order from its kitchen.
  virtual void RemoveMyOrder() = 0;
  // Clean, not reserved, not busy, no customer.
  virtual void ForceLeave() = 0;
  // The seat's meal becomes the big-stomach one (SitModel Stomach).
  virtual void SetStomachModel() = 0;
};

class INpcKitchen {
 public:
  virtual ~INpcKitchen() = default;
  virtual void PlaceOrder(INpcSeat& seat) = 0;
  virtual bool CanShowStomach() const = 0;
  virtual void SetHasStomach(bool pending) = 0;
  // Switches to the big-eater cooking strategy and takes the seat's big-eater order.
  virtual void StartStomachOrder(INpcSeat& seat) = 0;
};

class INpcDiningTable {
 public:
  virtual ~INpcDiningTable() = default;
  virtual int BuildingId() const = 0;
  // An unlocked, unreserved, free and clean seat index; -1 when none.
  virtual int GetEmptyAndCleanSit() = 0;
  virtual bool IsSeatBusy(int seat) const = 0;
  virtual engine::Vec3 SeatPosition(int seat) const = 0;
  virtual engine::GameObject* SeatObject(int seat) const = 0;
  virtual void ReserveSeat(int seat) = 0;
  // Seats the customer (noting kitchen and seat on it, then its Sit) and queues its order unless it
  // is a big eater; the seat index, or -1 for a seat that is not the table's.
  virtual int Sit(int seat, Customer& customer) = 0;
  virtual INpcSeat* Seat(int seat) = 0;
  virtual engine::GameObject* BuildingObject() const = 0;
  // The first unlocked seat that is dirty and not busy; -1 when none.
  virtual int GetDirtySit() = 0;
  // The seat turns busy with the cleaner and its timed cleaning starts; it counts the goal done.
  virtual void CleanUpSit(int seat, Npc& cleaner) = 0;
};

class INpcCashRegister {
 public:
  virtual ~INpcCashRegister() = default;
  virtual int BuildingId() const = 0;
  virtual INpcWaitArea* Line() = 0;
  virtual bool CanCheckout(const Customer& customer) const = 0;
  virtual void EnterCheckout(Customer& customer) = 0;
};

enum class NpcBuildingKind { Other, Kitchen, CashRegister, FishingPier, Farm, TrashBin };

// A building as the hired workers see it: its take and put side, what it lacks, where to stand,
// and the occupancy of its work station.
class INpcBuilding : public IRoleBuilding {
 public:
  virtual NpcBuildingKind Kind() const = 0;
  virtual engine::GameObject* Object() const = 0;
  // Active in the scene and its component enabled.
  virtual bool IsActiveAndEnabled() const = 0;
  virtual bool IsEmpty() = 0;
  virtual std::optional<NpcLack> GetLackItem() = 0;
  virtual int GetLackWeight() = 0;
  virtual engine::GameObject* GetTakePoint() = 0;
  // Where a worker stands and faces; null when the building has no such place.
  virtual engine::Transform* WorkTrans() = 0;

  // The work station's occupancy.
  virtual bool HasWorker() const = 0;
  virtual bool IsWorker(const Npc& npc) const = 0;
  virtual bool WorkerIsOnTheWay() const = 0;
  virtual void SetWorkerIsOnTheWay(bool onTheWay) = 0;
  // Nobody charging, no worker.
  virtual bool CanEnterCharged() const = 0;
  virtual void StartCharged(Staff& worker) = 0;
};

struct NpcWorld {
  // The state-machine service; the framework's when not set.
  std::function<fw::FsmComponent*()> fsm;
  // The scene's dining tables (type 40000), the shared list every reader sees in its order.
  std::function<std::vector<INpcDiningTable*>*()> diningTables;
  // The scene's cash registers (type 50000), in scene order.
  std::function<std::vector<INpcCashRegister*>()> cashRegisters;
  std::function<INpcDiningTable*(int buildingId)> diningTable;
  std::function<INpcCashRegister*(int buildingId)> cashRegister;
  std::function<bool(int buildingId)> isUnlocked;
  // The scene's buildings for the workers: by id, of a type in the scene's list order, all of them.
  std::function<INpcBuilding*(int buildingId)> building;
  std::function<std::vector<INpcBuilding*>(int buildingType)> buildingsOfType;
  // Reorders the scene's own list of that type at random (the engine's random source).
  std::function<void(int buildingType)> shuffleBuildingsOfType;
  std::function<std::vector<INpcBuilding*>()> allBuildings;
  // Unlocked building ids in the order they were unlocked.
  std::function<std::vector<int>()> unlockedBuildings;
  // The building type producing an item (its ProductFromBuilding); none when it has none.
  std::function<std::optional<int>(int itemId)> productSource;
  std::function<INpcWaitArea*()> hallLine;
  // The spawner's exit point ("EndPoint"); none without one.
  std::function<engine::GameObject*()> endPoint;
  // The spawner drops the character from its list (it is destroyed already).
  std::function<void(Npc& npc)> removeNpc;
  std::function<Npc*(int sid)> getNpc;
  // Queues a game event with the customer as its one parameter.
  std::function<void(int eventId, Customer& customer)> fire;
  std::function<std::string(int id)> constValue;
  // One bill flies from `from` to the floor at `to` and becomes the scene's ground cash.
  std::function<void(engine::Vec3 from, engine::Vec3 to)> dropCash;

  // The thief's side of the scene: the robbed register, the thief's own exit ("end"), its removal
  // (the scene holds it) and the camera tour to it.
  std::function<bool(int buildingId)> registerHasCash;
  std::function<void(int buildingId, Thielf& thief)> stealMoney;
  std::function<engine::Transform*()> thiefEndPoint;
  std::function<void(Thielf& thief)> removeThief;
  std::function<void(engine::Transform* role, std::function<void()> endBack, float holdSeconds)> cameraTourTo;

  // The hooks in use (tests swap their own in).
  static NpcWorld& Current();
};

// Logs once per hook name that a piece of the world is not built yet.
void LogNotBuilt(const char* what);

// The scene's building of that id as the workers see it; null when there is none.
INpcBuilding* NpcBuilding(int buildingId);

}  // namespace game
