#pragma once
// What the live scene needs of a building to index it. The buildings' own base implements this;
// until it does, scene content marks each building's object with a BuildingPlaceholder.
#include <cstdint>

#include "engine/component.h"
#include "engine/transform.h"

namespace game {

class ISceneBuilding {
 public:
  virtual ~ISceneBuilding() = default;
  virtual int32_t GetBuildingId() const = 0;
  virtual int32_t GetBuildingType() const = 0;
  // The building's own object, for those who light or decorate it; null once it is gone.
  virtual engine::Transform* GetBuildingRoot() const = 0;
};

class BuildingPlaceholder : public engine::Component, public ISceneBuilding {
 public:
  int32_t BuildingId = 0;
  int32_t BuildingType = 0;
  int32_t GetBuildingId() const override { return BuildingId; }
  int32_t GetBuildingType() const override { return BuildingType; }
  engine::Transform* GetBuildingRoot() const override { return IsAlive() ? &transform() : nullptr; }
};

}  // namespace game
