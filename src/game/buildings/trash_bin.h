#pragma once
// Characters other than customers drop what they carry here, but the big fish and the wine box.
#include "engine/object.h"
#include "engine/transform.h"
#include "game/buildings/building.h"

namespace game {

class TrashBin : public Building {
 public:
  engine::Handle<engine::Transform> DiscardPoint;

  // The bin uses neither the scene, the item table nor a level.
  void Awake() override { OnlyTakeOne = false; }
  void PutSound() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void DiscardItem(StationWorker& role);
};

}  // namespace game
