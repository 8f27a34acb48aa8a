/*
 * Supplies the defaults that concrete buildings override, and the steps they share: creation,
 * summing item heights and reading the level row. Services are reached through BuildingWorld
 * hooks, which may be unset and are tested before use.
 */
#include "game/buildings/building.h"

#include "engine/log.h"
#include "game/buildings/building_world.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kPutSound = 4;
}  // namespace

// A copied building gets its own occupancy: workers are never shared between copies.
Building::Building(const Building& other)
    : engine::Component(other),
      BuildingId(other.BuildingId),
      BuildingType(other.BuildingType),
      OnlyTakeOne(other.OnlyTakeOne),
      TakeOrPutInterval(other.TakeOrPutInterval) {}

void Building::Awake() {
  OnlyTakeOne = true;
  auto& w = BuildingWorld::Current();
  // The scene id is stored before InitBuildData runs, so an override can already use it.
  if (w.sceneId) _sceneId = w.sceneId(); else LogNotBuilt("current scene");
  InitBuildData(false);
}

bool Building::PutItem(const ItemPtr&, std::function<void()>) { return false; }

void Building::PutSound() { bworld::PlaySound(kPutSound); }

// Null entries and items without a row add nothing: heights 0.5, missing row and 0.25 give 0.75.
float Building::GetItemHeight(const std::vector<ItemPtr>& items) const {
  float h = 0;
  for (const ItemPtr& item : items) {
    if (!item) continue;
    const TBItemBase* row = bworld::ItemRow(item->ItemId);
    if (!row) {
      LOG_ERROR("buildings: item {} has no ItemBase row; its height counts 0", item->ItemId);
      continue;
    }
    h += row->Height;
  }
  return h;
}

void Building::InitBuildData(bool) {}

bool Building::ReadLevelRow() {
  auto& w = BuildingWorld::Current();
  if (!w.buildingLevel) {
    LogNotBuilt("building levels");
    return false;
  }
  int lv = w.buildingLevel(BuildingId);
  // Base keeps its earlier value here. True below only means a level exists; Base can still be
  // null, so callers must test it.
  if (lv == -1) return false;
  Base = w.buildBaseData ? w.buildBaseData(BuildingId, lv) : nullptr;
  return true;
}

}  // namespace game
