#pragma once
// The base of every work station in a scene: identity, level row, occupancy, and the operations
// through which characters put, take, find where to stand and ask what is lacking.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "game/buildings/charged_manager.h"
#include "game/buildings/item.h"

namespace game {

struct TBBuildUpgradeBase;

class Building : public engine::Component {
 public:
  Building() = default;
  Building(const Building& other);

  int BuildingId = 0;
  int BuildingType = 0;
  bool OnlyTakeOne = true;
  float TakeOrPutInterval = 0.1f;
  const TBBuildUpgradeBase* Base = nullptr;
  ChargedManager& GetChargedManager() { return *_chargedManager; }

  // Creation: the base set-up, then the kind's.
  void Awake() override;

  virtual bool IsFull() { return false; }
  virtual bool IsEmpty() { return false; }
  // True: the building owns the item now (the caller drops it); false: the caller keeps it.
  virtual bool PutItem(const ItemPtr& item, std::function<void()> action);
  virtual void PutSound();
  virtual ItemPtr TakeItem() { return nullptr; }
  virtual std::optional<LackItem> GetLackItem() { return std::nullopt; }
  virtual int GetLackWeight() { return 0; }
  virtual engine::Transform* GetWorkTrans() { return nullptr; }
  virtual engine::GameObject* GetTakePoint() { return &gameObject(); }
  float GetItemHeight(const std::vector<ItemPtr>& items) const;
  virtual void InitBuildData(bool needEffect);
  virtual void ChangeModel() {}

  int SceneId() const { return _sceneId; }

 protected:
  // Reads the level row; false when the building has no level entry.
  bool ReadLevelRow();

  int _sceneId = 0;

 private:
  std::unique_ptr<ChargedManager> _chargedManager = std::make_unique<ChargedManager>();
};

}  // namespace game
