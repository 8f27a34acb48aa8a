#pragma once
// Small interfaces that buildings implement for the trigger zones, production animations and the
// store.
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class StationWorker;

// Zones call their owner with the character and the zone's own transform; owners tell zones apart
// by the zone's tag. Enter comes for the player only, Stay every physics step, Exit for anyone.
// The world's trigger zones own the ITriggerAreaOwner name; a building reaches them through this.
class IZoneOwner {
 public:
  virtual ~IZoneOwner() = default;
  virtual void TriggerEnter(StationWorker& role, engine::Transform& t) = 0;
  virtual void TriggerExit(StationWorker& role, engine::Transform& t) = 0;
  virtual void TriggerStay(StationWorker& role, engine::Transform& t) = 0;
};

// Points where products appear; a point without a child object is free.
class IBehaivierOwner {
 public:
  virtual ~IBehaivierOwner() = default;
  virtual std::vector<engine::Transform*> GetProductPoint() = 0;
  virtual void EndProduct(int index) = 0;
};

// Objects that keep their own state in the settings store.
class ISerilizeItem {
 public:
  virtual ~ISerilizeItem() = default;
  virtual void SerilizeItem() = 0;
  virtual void DeserilizeItem() = 0;
};

}  // namespace game
