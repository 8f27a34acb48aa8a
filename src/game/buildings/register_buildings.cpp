#include "game/buildings/register_buildings.h"

#include "engine/registry.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/food_point_slot.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/trash_bin.h"

namespace game {

void RegisterBuildingComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<Building>("Building")
      .Field("BuildingId", &Building::BuildingId)
      .Field("BuildingType", &Building::BuildingType)
      .Field("TakeOrPutInterval", &Building::TakeOrPutInterval);
  r.Register<TrashBin>("TrashBin").Inherit<Building>().Field("DiscardPoint", &TrashBin::DiscardPoint);
  r.Register<FoodPointSlot>("FoodPointSlot")
      .Field("IsUnlock", &FoodPointSlot::IsUnlock)
      .Field("FoodId", &FoodPointSlot::FoodId)
      .Field("Foods", &FoodPointSlot::Foods);
  r.Register<Kitchen>("Kitchen")
      .Inherit<Building>()
      .Field("FoodPoints", &Kitchen::FoodPointSlots)
      .Field("WorkPosition", &Kitchen::WorkPosition)
      .Field("FoodPosition", &Kitchen::FoodPosition)
      .Field("CookType", &Kitchen::CookType)
      .Field("Capacity", &Kitchen::Capacity);
  r.Register<CashRigster>("CashRigster").Inherit<Building>().Field("WorkPonit", &CashRigster::WorkPonit);
  r.Register<SitPointSlot>("SitPointSlot")
      .Field("SitTransform", &SitPointSlot::SitTransform)
      .Field("EatTransform", &SitPointSlot::EatTransform)
      .Field("TrrigerArea", &SitPointSlot::TrrigerArea);
  r.Register<DiningTable>("DiningTable")
      .Inherit<Building>()
      .Field("SitPoints", &DiningTable::SitPointSlots)
      .Field("KitchenId", &DiningTable::KitchenId);
}

}  // namespace game
