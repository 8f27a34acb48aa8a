#pragma once
// What buildings need of a character (the player, staff, customers). The character layer adapts
// its Role to this; tests drive stations with a scripted worker.
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/buildings/item.h"

namespace engine {
class GameObject;
}

namespace game {

class Building;
void LogNotBuilt(const std::string& what);
class ChargedManager;

class StationWorker {
 public:
  virtual ~StationWorker() = default;

  virtual bool IsPlayer() const = 0;
  virtual bool IsCustomer() const = 0;
  // Not moving, linked to no station, not chasing a thief (only the player can be).
  virtual bool CanCharged() = 0;

  // The character's side of a charge: status CS_START with work progress 0 ...
  virtual void StartCharged() = 0;
  // ... then CS_ING with progress `t` each frame ...
  virtual void StayCharged(float t) = 0;
  // ... and CS_NONE, progress hidden, carried stack shown.
  virtual void StopCharged() = 0;
  virtual void SetActiveAttach(bool active) = 0;
  virtual void HideWorkProgress() = 0;
  virtual void SetResetEffectState(bool dozing) = 0;
  virtual void SetChargedManager(ChargedManager* station) = 0;

  virtual void PlayAction(const std::string& action) = 0;
  virtual void SetWorkIcon(const std::string& icon) = 0;
  virtual void SetWorkProgress(float progress) = 0;
  // Seconds one dish takes this worker (its level row's CookingSpeed).
  virtual float CookingSpeed() const = 0;
  virtual void SetPosition(engine::Vec3 pos) = 0;
  virtual void SetForward(engine::Vec3 forward) = 0;

  // Carried items, bottom of the stack first.
  virtual std::vector<ItemPtr>& GetAllItems() = 0;
  virtual void DestroyItem(const ItemPtr& item) = 0;
  virtual void Discard() = 0;
  // The character's put rules at a building (one item per interval at OnlyTakeOne buildings).
  virtual void Put(Building& building) = 0;
  // The character's take rules at a building (its capacity, one item per interval).
  virtual void Take(Building& /*building*/) { LogNotBuilt("character take"); }
  // Seconds one catch takes this worker (its level row's Fish); 0 when unknown.
  virtual float FishSeconds() const {
    LogNotBuilt("character fishing time");
    return 0;
  }
};

}  // namespace game
